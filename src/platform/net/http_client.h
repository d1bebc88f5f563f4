// The HTTP client: GET, form POST and image download, all non-blocking on curl's multi interface,
// polled once per frame so every completion is delivered on the main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace baize {

class Texture;
struct CurlLibrary;

// Limits of one request.
struct HttpOptions {
  // Seconds to reach the server.
  double connectTimeout = 10.0;
  // Seconds for the whole exchange, redirects included.
  double totalTimeout = 30.0;
  // The largest body accepted, bytes; a longer one fails the request.
  std::size_t maxBodyBytes = 4 * 1024 * 1024;
};

// What came back. `error` is empty on success; otherwise it says what went wrong, and
// `networkError` tells a request that got no answer from one the server answered with an error status.
struct HttpResponse {
  // The HTTP status, 0 when no answer arrived.
  long status = 0;
  std::string body;
  std::string error;
  bool networkError = false;

  bool ok() const { return error.empty(); }
  // Whether the server answered with a status of 400 or more.
  bool httpError() const { return status >= 400; }
};

// Form fields in the order they are sent.
using FormFields = std::vector<std::pair<std::string, std::string>>;

// Encodes fields as an HTML form body (application/x-www-form-urlencoded), in order.
std::string encodeForm(const FormFields& fields);

class HttpClient {
 public:
  using RequestId = std::uint64_t;
  using Done = std::function<void(const HttpResponse&)>;
  // Receives the picture, or null when the download or the decoding failed (`error` says why).
  using TextureDone = std::function<void(const HttpResponse&, std::shared_ptr<Texture>)>;

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a GET of `url` (http or https only); `done` runs from a later `poll`.
  RequestId get(std::string_view url, Done done, HttpOptions options = {});
  // Starts a POST of `fields` as an HTML form.
  RequestId postForm(std::string_view url, const FormFields& fields, Done done, HttpOptions options = {});
  // Starts a GET of a PNG or JPEG picture and decodes it into a texture.
  RequestId getTexture(std::string_view url, TextureDone done, HttpOptions options = {});
  // Drops a request; its callback never runs.
  void cancel(RequestId id);

  // Moves transfers on without waiting and delivers the requests that finished (pictures once
  // decoded, which happens off the main thread); called once per frame.
  void poll();
  // Requests started and not yet delivered.
  std::size_t pending() const { return requests_.size() + decoding_.size(); }

 private:
  struct Request;
  struct Decoded {
    std::shared_ptr<Texture> texture;
    std::string error;
  };
  struct Decoding {
    RequestId id = 0;
    HttpResponse response;
    TextureDone done;
    std::future<Decoded> result;
  };
  static Decoded decode(std::string bytes);
  void deliverDecoded();
  RequestId start(std::string_view url, const std::string* formBody, Done done, const HttpOptions& options);
  void finish(Request& request, int curlCode);

  const CurlLibrary* curl_ = nullptr;  // loaded by the first request
  void* multi_ = nullptr;
  RequestId nextId_ = 1;
  std::map<RequestId, std::unique_ptr<Request>> requests_;
  // Requests refused before they started, delivered on the next poll like any other.
  std::vector<std::pair<RequestId, HttpResponse>> refused_;
  // Pictures downloaded and being decoded on worker threads.
  std::vector<Decoding> decoding_;
};

}  // namespace baize
