// The Ogg Vorbis reader the clip loader asks for a file's length.
#include <stb_vorbis.h>
