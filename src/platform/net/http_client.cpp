// The HTTP client on curl's multi interface: transfers advance inside `poll`, never on a thread of
// their own, and a finished transfer's callback runs from `poll` on the main thread.
#include "platform/net/http_client.h"

#include <stb_image.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <mutex>
#include <span>

#include "platform/net/curl_library.h"
#include "platform/render/texture.h"

namespace baize {
namespace {

// The largest picture decoded, pixels a side; a small download can otherwise unpack into gigabytes.
constexpr int kMaxImageSide = 4096;
// The most header bytes a reply may carry (also the most the transfer library takes in one line).
constexpr std::size_t kMaxHeaderBytes = std::size_t{100} * 1024;

bool isWebAddress(std::string_view url) {
  auto startsWith = [&](std::string_view scheme) {
    return url.size() > scheme.size() && std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
             return a == std::tolower(static_cast<unsigned char>(b));
           });
  };
  return startsWith("http://") || startsWith("https://");
}

// Works byte by byte, so a UTF-8 character of two bytes becomes two escapes: C3 A9 turns into
// "%C3%A9". The unsigned cast keeps bytes above 127 valid for isalnum and for the index into kHex.
void appendEncoded(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '*' || c == '-' || c == '.' || c == '_') {
      out += c;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    }
  }
}

}  // namespace

// Names and values are escaped separately, so a '&' or '=' inside them cannot be taken for a
// separator. The fields {"a", "1 2"} and {"b", ""} give "a=1+2&b=".
std::string encodeForm(const FormFields& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    // The '=' written for each field, even one with an empty name, leaves the body non-empty after
    // the first.
    if (!body.empty()) body += '&';
    appendEncoded(body, name);
    body += '=';
    appendEncoded(body, value);
  }
  return body;
}

// The state of one transfer. It must stay at one address while the transfer runs, because curl
// holds pointers to it and to errorText; that is why requests_ owns it through a unique_ptr. A
// refused request is a placeholder whose easy handle stays null.
struct HttpClient::Request {
  RequestId id = 0;
  CURL* easy = nullptr;
  Done done;
  std::string body;
  std::size_t maxBody = 0;
  bool tooLarge = false;
  std::size_t headerBytes = 0;
  bool headersTooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};

  // A non-null handle means the library was loaded, so the table can be used without a test. The
  // handle must already be out of the multi handle here.
  ~Request() {
    std::string error;
    if (easy) curlLibrary(error)->easyCleanup(easy);
  }

  // Curl may call this many times for one reply. The limit is tested before appending, so body
  // never grows past maxBody: with a limit of 10 and 8 bytes held, a piece of 4 makes 12 and is
  // refused whole. The flag lets finish tell this stop from other write errors.
  static std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* request = static_cast<Request*>(user);
    const std::size_t length = size * count;
    if (request->body.size() + length > request->maxBody) {
      request->tooLarge = true;
      return 0;  // ends the transfer with a write error
    }
    request->body.append(data, length);
    return length;
  }

  // Only counts; the header text is not kept. The count is not reset between replies, so the
  // headers of redirects add up with those of the final one. Returning less than length makes curl
  // end the transfer.
  static std::size_t onHeader(char*, std::size_t size, std::size_t count, void* user) {
    auto* request = static_cast<Request*>(user);
    const std::size_t length = size * count;
    request->headerBytes += length;
    if (request->headerBytes > kMaxHeaderBytes) {
      request->headersTooLarge = true;
      return 0;
    }
    return length;
  }
};

HttpClient::HttpClient() = default;

// The order matters: handles leave the multi handle, then clearing requests_ frees them, and the
// multi handle goes last. Undelivered callbacks do not run. The futures in decoding_ come from
// std::async, so destroying them afterwards waits for decodes still running.
HttpClient::~HttpClient() {
  if (curl_) {
    for (auto& [id, request] : requests_) {
      if (request->easy) curl_->multiRemoveHandle(multi_, request->easy);
    }
  }
  requests_.clear();
  if (curl_ && multi_) curl_->multiCleanup(multi_);
}

HttpClient::RequestId HttpClient::get(std::string_view url, Done done, HttpOptions options) {
  return start(url, nullptr, std::move(done), options);
}

HttpClient::RequestId HttpClient::postForm(std::string_view url, const FormFields& fields, Done done,
                                           HttpOptions options) {
  const std::string body = encodeForm(fields);
  // The local body may die on return because start has curl copy it.
  return start(url, &body, std::move(done), options);
}

HttpClient::RequestId HttpClient::getTexture(std::string_view url, TextureDone done, HttpOptions options) {
  // The request's id is known only once it started; the reply needs it to stay cancellable while decoding.
  auto id = std::make_shared<RequestId>(0);
  *id = get(
      url,
      [this, id, done = std::move(done)](const HttpResponse& response) {
        if (!response.ok()) return done(response, nullptr);
        // std::async takes its own copy of the body, so the worker shares no data with the
        // response stored beside it.
        decoding_.push_back({*id, response, done, std::async(std::launch::async, decode, response.body)});
      },
      options);
  return *id;
}

// Runs on a worker thread, so it is static and hands everything back by value. The size is read
// from the picture's header before any pixels are unpacked: 5000x100 is refused because 5000 >
// 4096. A header that cannot be read goes on to fromEncoded, which gets out.error to fill.
HttpClient::Decoded HttpClient::decode(std::string bytes) {
  Decoded out;
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  int width = 0;
  int height = 0;
  int channels = 0;
  if (stbi_info_from_memory(data, static_cast<int>(bytes.size()), &width, &height, &channels) &&
      (width > kMaxImageSide || height > kMaxImageSide)) {
    out.error = "image of " + std::to_string(width) + "x" + std::to_string(height) + " pixels is too large";
    return out;
  }
  out.texture = Texture::fromEncoded(std::span(data, bytes.size()), out.error);
  return out;
}

void HttpClient::deliverDecoded() {
  // One at a time: a callback may cancel or start other downloads.
  auto isReady = [](const Decoding& entry) {
    // A wait of zero seconds only asks for the state, so poll does not block on a decode.
    return entry.result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  };
  for (auto it = std::find_if(decoding_.begin(), decoding_.end(), isReady); it != decoding_.end();
       it = std::find_if(decoding_.begin(), decoding_.end(), isReady)) {
    // The entry is moved out and erased before its callback runs, since the callback may change
    // decoding_. The search then starts again from the beginning instead of using an old iterator.
    Decoding entry = std::move(*it);
    decoding_.erase(it);
    Decoded decoded = entry.result.get();
    // A failed decode turns a successful download into a failed response: ok() becomes false while
    // status keeps the server's value.
    if (!decoded.texture) entry.response.error = decoded.error;
    entry.done(entry.response, std::move(decoded.texture));
  }
}

// Returns an id in every case and never calls back from here; a failure is queued for the next
// poll, so callers handle one path only. The address is checked first, so a bad one does not load
// the library.
HttpClient::RequestId HttpClient::start(std::string_view url, const std::string* formBody, Done done,
                                        const HttpOptions& options) {
  const RequestId id = nextId_++;
  // The placeholder keeps the id in requests_, where pending counts it, cancel finds it and poll
  // picks up its callback.
  auto refuse = [&](std::string why, Done callback) {
    HttpResponse response;
    response.networkError = true;
    response.error = std::move(why);
    refused_.emplace_back(id, std::move(response));
    auto placeholder = std::make_unique<Request>();
    placeholder->done = std::move(callback);
    requests_.emplace(id, std::move(placeholder));
    return id;
  };
  if (!isWebAddress(url)) return refuse("only http and https addresses can be fetched", std::move(done));
  // After a failed load curl_ stays null, so the next request asks again.
  if (!curl_) {
    std::string error;
    curl_ = curlLibrary(error);
    if (!curl_) return refuse("no network: " + error, std::move(done));
    multi_ = curl_->multiInit();
  }
  if (!multi_) return refuse("cannot start a request", std::move(done));
  const CurlLibrary& c = *curl_;
  auto request = std::make_unique<Request>();
  request->id = id;
  request->done = std::move(done);
  request->maxBody = options.maxBodyBytes;
  request->easy = c.easyInit();
  // The callback was moved into the request above, so it has to be taken back from there.
  if (!request->easy) return refuse("cannot start a request", std::move(request->done));

  CURL* easy = request->easy;
  // A string_view need not end in a zero byte, which curl's string options require. Curl copies
  // the string, so this local may go out of scope.
  const std::string address(url);
  c.easySetopt(easy, CURLOPT_URL, address.c_str());
  // Stores the id instead of a pointer, so poll can look it up in requests_ when the transfer
  // ends.
  c.easySetopt(easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)));
  c.easySetopt(easy, CURLOPT_WRITEFUNCTION, &Request::onData);
  c.easySetopt(easy, CURLOPT_WRITEDATA, request.get());
  c.easySetopt(easy, CURLOPT_HEADERFUNCTION, &Request::onHeader);
  c.easySetopt(easy, CURLOPT_HEADERDATA, request.get());
  c.easySetopt(easy, CURLOPT_ERRORBUFFER, request->errorText);
  c.easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
  // The options are in seconds and curl takes milliseconds: 2.5 becomes 2500.
  c.easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout * 1000));
  c.easySetopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout * 1000));
  // Lets curl refuse a reply by its announced length; onData counts the bytes that really arrive.
  c.easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
  c.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  c.easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  c.easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  c.easySetopt(easy, CURLOPT_MAXREDIRS, 5L);
  c.easySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  c.easySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  c.easySetopt(easy, CURLOPT_USERAGENT, "baize/" BAIZE_VERSION);
  if (formBody) {
    // The size must be set before the copy, because curl copies that many bytes at once and would
    // otherwise stop at the first zero byte.
    c.easySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(formBody->size()));
    c.easySetopt(easy, CURLOPT_COPYPOSTFIELDS, formBody->c_str());
  }
  if (c.multiAddHandle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
    return refuse("cannot start a request", std::move(request->done));
  }
  requests_.emplace(id, std::move(request));
  return id;
}

void HttpClient::cancel(RequestId id) {
  auto found = requests_.find(id);
  if (found == requests_.end()) return;
  // The handle must leave the multi handle before the erase below, which frees it through
  // ~Request.
  if (found->second->easy) curl_->multiRemoveHandle(static_cast<CURLM*>(multi_), found->second->easy);
  requests_.erase(found);
  std::erase_if(refused_, [id](const auto& entry) { return entry.first == id; });
  std::erase_if(decoding_, [id](const Decoding& entry) { return entry.id == id; });
}

// Delivers refusals, then decoded pictures, then moves the transfers on. A picture whose download
// ends in this call is therefore delivered by a later poll at the earliest.
void HttpClient::poll() {
  // Working on a moved-out list lets a callback start a request that is refused in turn; it waits
  // for the next poll.
  auto refused = std::move(refused_);
  refused_.clear();
  for (auto& [id, response] : refused) {
    auto found = requests_.find(id);
    // An earlier callback in this loop may have cancelled this one.
    if (found == requests_.end()) continue;
    Done done = std::move(found->second->done);
    requests_.erase(found);
    if (done) done(response);
  }
  deliverDecoded();
  if (requests_.empty()) return;

  // Only refused requests were ever made: the library is not loaded.
  if (!multi_) return;
  const CurlLibrary& c = *curl_;
  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  c.multiPerform(multi, &running);
  int left = 0;
  while (CURLMsg* message = c.multiInfoRead(multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    void* tag = nullptr;
    c.easyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &tag);
    const auto id = static_cast<RequestId>(reinterpret_cast<std::uintptr_t>(tag));
    // Copied now because the message is no longer valid once its handle is removed from the multi
    // handle.
    const int code = message->data.result;
    auto found = requests_.find(id);
    if (found == requests_.end()) continue;
    // Taken out of the map before the callback, which may change requests_. The local keeps the
    // handle and error text alive through finish and frees them at the end of this pass.
    std::unique_ptr<Request> request = std::move(found->second);
    requests_.erase(found);
    c.multiRemoveHandle(multi, request->easy);
    finish(*request, code);
  }
}

// An error status is still an answer: a 404 keeps its body, leaves networkError false and sets
// error to "HTTP status 404". A broken transfer sets networkError and drops any partial body,
// though status may be set if headers had arrived.
void HttpClient::finish(Request& request, int curlCode) {
  HttpResponse response;
  curl_->easyGetinfo(request.easy, CURLINFO_RESPONSE_CODE, &response.status);
  const auto code = static_cast<CURLcode>(curlCode);
  if (code != CURLE_OK) {
    response.networkError = true;
    // The flag covers a stop made by onData, the code a length announced as too large.
    if (request.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      response.error = "response larger than " + std::to_string(request.maxBody) + " bytes";
    } else if (request.headersTooLarge || code == CURLE_OUT_OF_MEMORY) {
      // The transfer library refuses a single header line over the same size as out of memory.
      response.error = "response headers larger than " + std::to_string(kMaxHeaderBytes) + " bytes";
    } else {
      // Curl does not fill the buffer for each failure, so an empty one falls back to the general
      // text for the code.
      response.error = request.errorText[0] ? request.errorText : curl_->easyStrerror(code);
    }
  } else if (response.status >= 400) {
    response.error = "HTTP status " + std::to_string(response.status);
  }
  if (!response.networkError) response.body = std::move(request.body);
  if (request.done) request.done(response);
}

}  // namespace baize
