// The application services on SDL: the system browser through SDL_OpenURL, the screen saver and
// orientation hints; scene preparation on a worker thread, activation on the main thread.
#include "platform/app/app_services.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>

#include "platform/app/engine.h"
#include "platform/app/log.h"

namespace baize {
namespace {

// An address as it may appear in a log line: printable, and not too long.
std::string printable(std::string_view url) {
  std::string out;
  for (const char c : url.substr(0, 200)) out += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
  if (url.size() > 200) out += "...";
  return out;
}

bool hasScheme(std::string_view url, std::string_view scheme) {
  if (url.size() <= scheme.size() + 3) return false;
  for (std::size_t i = 0; i < scheme.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
  }
  return url.substr(scheme.size(), 3) == "://";
}

}  // namespace

AppServices::AppServices(Engine& engine, DevicePlatform platform) : engine_(engine), platform_(platform) {
  opener_ = [this](const std::string& url) {
    if (engine_.headless) {
      log::info("app: would open " + printable(url) + " (no browser in a headless run)");
      return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
      log::error("app: cannot open " + printable(url) + ": " + SDL_GetError());
      return false;
    }
    return true;
  };
  // SDL keeps the display on while a window is open; the game starts from the system's choice.
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_EnableScreenSaver();
}

DevicePlatform AppServices::currentPlatform() {
#if defined(__ANDROID__)
  return DevicePlatform::Android;
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
  return DevicePlatform::IOS;
#else
  return DevicePlatform::Desktop;
#endif
}

bool AppServices::canOpenUrl(std::string_view url) const {
  const bool controlFree = std::none_of(url.begin(), url.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
  });
  if (!controlFree) return false;
  if (hasScheme(url, "http") || hasScheme(url, "https")) return true;
  if (platform_ == DevicePlatform::Android) return hasScheme(url, "market");
  if (platform_ == DevicePlatform::IOS) return hasScheme(url, "itms-apps");
  return false;
}

bool AppServices::openUrl(std::string_view url) {
  if (!canOpenUrl(url)) {
    log::warning("app: refused to open \"" + printable(url) +
                 "\": only web addresses (and store addresses on a phone)");
    return false;
  }
  return opener_ && opener_(std::string(url));
}

void AppServices::quit() { engine_.quit(); }

void AppServices::registerScene(std::string name, ScenePreparation prepare) {
  scenes_[std::move(name)] = std::move(prepare);
}

std::shared_ptr<SceneLoad> AppServices::loadSceneAsync(std::string_view name) {
  auto load = std::make_shared<SceneLoad>();
  load->name_ = std::string(name);
  auto found = scenes_.find(name);
  if (found == scenes_.end() || !found->second) {
    log::error("app: no scene named \"" + printable(name) + "\" to load");
    load->done_ = true;
    load->failed_ = true;
    return load;
  }
  // A headless run's frames take no wall time, so a worker could outlast them: it prepares the
  // scene in the frame's service step instead.
  load->preparing_ = std::async(engine_.headless ? std::launch::deferred : std::launch::async, found->second);
  loads_.push_back(load);
  return load;
}

void AppServices::poll() {
  // Activation may start another load, so walk a copy.
  const auto loads = loads_;
  for (const auto& load : loads) {
    if (load->preparing_.valid() && load->preparing_.wait_for(std::chrono::seconds(0)) != std::future_status::timeout) {
      load->activation_ = load->preparing_.get();
      load->progress_ = 0.9f;
      if (!load->activation_) {
        log::error("app: scene \"" + load->name_ + "\" could not be prepared");
        load->failed_ = true;
        load->done_ = true;
      }
    }
    if (load->done_ || !load->activation_ || !load->allowSceneActivation) continue;
    const SceneActivation activation = std::move(load->activation_);
    engine_.scene.clearForLoad();
    load->done_ = true;
    if (activation(engine_)) {
      activeScene_ = load->name_;
      load->progress_ = 1.0f;
      // The scene is drawn later in this frame: its behaviours start first, so that frame shows
      // it as they set it up (screens hidden, menus placed) rather than everything its files hold.
      engine_.scene.runStarts();
    } else {
      log::error("app: scene \"" + load->name_ + "\" failed to build");
      load->failed_ = true;
    }
  }
  std::erase_if(loads_, [](const auto& load) { return load->done_; });
}

void AppServices::keepScreenAwake(bool awake) {
  screenAwake_ = awake;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (awake) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

void AppServices::requestOrientation(ScreenOrientation orientation) {
  orientation_ = orientation;
  const char* hint = orientation == ScreenOrientation::Portrait ? "Portrait PortraitUpsideDown"
                     : orientation == ScreenOrientation::Landscape
                         ? "LandscapeLeft LandscapeRight"
                         : "LandscapeLeft LandscapeRight Portrait PortraitUpsideDown";
  SDL_SetHint(SDL_HINT_ORIENTATIONS, hint);
}

}  // namespace baize
