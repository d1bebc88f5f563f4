// What the game asks of the application around it: opening web and store addresses, quitting,
// loading a scene in the background, keeping the screen awake and the screen's orientation.
#pragma once

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace baize {

class Engine;

// The kind of device the game runs on; it decides which store addresses can be opened.
enum class DevicePlatform { Desktop, Android, IOS };

// The orientations the screen may take.
enum class ScreenOrientation { Landscape, Portrait, AutoRotation };

// Builds a scene on the main thread once its load may take effect; false when it could not.
using SceneActivation = std::function<bool(Engine&)>;
// Reads and prepares what a scene needs on a worker thread (in the frame in a headless run),
// touching no engine service, and gives
// back the step that builds it.
using ScenePreparation = std::function<SceneActivation()>;

// A scene loading in the background, shared between the loader and whoever waits on it.
class SceneLoad {
 public:
  const std::string& name() const { return name_; }
  // 0 while preparing, 0.9 once prepared and waiting to be allowed in, 1 when the scene is active.
  float progress() const { return progress_; }
  // Whether the load ended: the scene is active, or it failed.
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }
  // Until this is true a prepared scene waits; the current scene keeps running meanwhile.
  bool allowSceneActivation = true;

 private:
  friend class AppServices;
  std::string name_;
  float progress_ = 0.0f;
  bool done_ = false;
  bool failed_ = false;
  std::future<SceneActivation> preparing_;
  SceneActivation activation_;
};

class AppServices {
 public:
  // Opens an address outside the game; true when the platform took it.
  using UrlOpener = std::function<bool(const std::string&)>;

  explicit AppServices(Engine& engine, DevicePlatform platform = currentPlatform());

  // The platform this build runs on.
  static DevicePlatform currentPlatform();
  // The platform this game was started for.
  DevicePlatform platform() const { return platform_; }
  // A phone or a tablet, rather than a desktop window.
  bool handheld() const { return platform_ != DevicePlatform::Desktop; }

  // Opens an http or https address in the browser, or a store address on a phone
  // ("market://" on Android, "itms-apps://" on iOS); anything else is refused and logged.
  bool openUrl(std::string_view url);
  // Whether `openUrl` would take `url` on this platform.
  bool canOpenUrl(std::string_view url) const;
  // Replaces how addresses leave the game; the default hands them to the system's browser in a
  // window and only logs them in a headless run.
  void setUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

  // Ends the application after this frame.
  void quit();

  // Makes a scene loadable by name.
  void registerScene(std::string name, ScenePreparation prepare);
  // Starts loading a registered scene in the background; when it is prepared and allowed in, the
  // current scene is cleared and the new one built. An unknown name gives a failed load, logged.
  std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view name);
  // The scene built last; empty until one was.
  const std::string& activeScene() const { return activeScene_; }

  // Keeps the display on while the game runs (true) or lets it sleep as the system decides.
  void keepScreenAwake(bool awake);
  bool screenKeptAwake() const { return screenAwake_; }
  // Asks the device for an orientation; a desktop window keeps its shape.
  void requestOrientation(ScreenOrientation orientation);
  ScreenOrientation orientation() const { return orientation_; }

  // Moves background loads on; called once per frame.
  void poll();

 private:
  Engine& engine_;
  DevicePlatform platform_;
  UrlOpener opener_;
  std::map<std::string, ScenePreparation, std::less<>> scenes_;
  std::vector<std::shared_ptr<SceneLoad>> loads_;
  std::string activeScene_;
  bool screenAwake_ = false;
  ScreenOrientation orientation_ = ScreenOrientation::Landscape;
};

}  // namespace baize
