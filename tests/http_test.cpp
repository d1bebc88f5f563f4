// The HTTP client against a real server on the loopback address: lists, forms, pictures, error
// statuses, a server that never answers in time and one that answers too much.
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/net/http_client.h"
#include "platform/render/texture.h"
#include "support/headless_app.h"
#include "support/loopback_server.h"
#include "test_pictures.h"

namespace baize {
namespace {

using testing::closedPort;
using testing::LoopbackServer;
using testing::pngOf;

// Polls until every request was delivered, as the frame loop would.
void deliverAll(HttpClient& http, double seconds = 10.0) {
  // The deadline is taken from the steady clock, which a change of the system time cannot move.
  // When it passes, the function simply returns, so a test must check for itself that its reply
  // came.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (http.pending() > 0 && std::chrono::steady_clock::now() < giveUp) {
    // Replies are handed over from inside this call, so the callbacks may capture a test's local
    // variables by reference as long as the test polls before it ends.
    http.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

class Http : public ::testing::Test {
 protected:
  void SetUp() override {
    // All the routes are added before the server starts, so none is added while it is already
    // answering requests.
    auto& routes = server.routes();
    routes.Get("/morvex/service/app_link/tarnwick_splash/0", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"data":[{"application_name":"Snooker Nights"}]})", "application/json");
    });
    routes.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such list", "text/plain");
    });
    routes.Post("/games/highscores/submit-score.php", [this](const httplib::Request& req, httplib::Response& res) {
      // Keeps the raw body beside a decoded field, so that the test can check both the exact
      // encoding sent and what a server makes of it.
      receivedBody = req.body;
      receivedType = req.get_header_value("Content-Type");
      receivedName = req.get_param_value("playerName");
      res.set_content("Score submitted", "text/plain");
    });
    routes.Get("/icon.png", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(pngOf(3, 2, 0x1F7A4DFF), "image/png");
    });
    routes.Get("/giant.png", [](const httplib::Request&, httplib::Response& res) {
      // A valid picture, but 5000 pixels wide, so it is its size and not its format that gets it
      // refused.
      res.set_content(pngOf(5000, 1, 0xFFFFFFFF), "image/png");
    });
    routes.Get("/notAPicture.png", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html>maintenance</html>", "text/html");
    });
    routes.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Asks for a delay of 5 seconds, far beyond the 0.3 second limit of the timeout test.
      server.stall(5.0);
      res.set_content("late", "text/plain");
    });
    routes.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
      // 204,800 bytes, sent with a known length, so the client can learn from the headers that the
      // body exceeds the test's cap of 65,536.
      res.set_content(std::string(std::size_t{200} * 1024, 'x'), "text/plain");
    });
    routes.Get("/hugeHeader", [](const httplib::Request&, httplib::Response& res) {
      // One single header of 2 MiB, well over the limit of 102,400 bytes.
      res.set_header("X-Padding", std::string(std::size_t{2} * 1024 * 1024, 'p'));
      res.set_content("ok", "text/plain");
    });
    routes.Get("/manyHeaders", [](const httplib::Request&, httplib::Response& res) {
      // Each header is small, but together they come to more than 400,000 bytes, so a limit on
      // single headers would not catch them.
      for (int i = 0; i < 400; ++i) res.set_header("X-Padding-" + std::to_string(i), std::string(1000, 'p'));
      res.set_content("ok", "text/plain");
    });
    routes.Get("/hugeStream", [](const httplib::Request&, httplib::Response& res) {
      // Chunked sending announces no length, so the client can find the body too large only by
      // counting what arrives. The 16 chunks of 16 KiB make 262,144 bytes.
      res.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
        const std::string chunk(std::size_t{16} * 1024, 'y');
        for (int i = 0; i < 16; ++i) {
          // A write fails once the client has hung up, and returning false then ends the stream
          // early.
          if (!sink.write(chunk.data(), chunk.size())) return false;
        }
        sink.done();
        return true;
      });
    });
    server.start();
  }

  // Declared before the client, so it is destroyed after it: the client is gone before the server
  // it talks to.
  LoopbackServer server;
  HttpClient http;
  std::string receivedBody;
  std::string receivedType;
  std::string receivedName;
};

TEST_F(Http, APromotionListArrivesWithItsBodyAndStatus) {
  HttpResponse got;
  bool delivered = false;
  http.get(server.url("/morvex/service/app_link/tarnwick_splash/0"), [&](const HttpResponse& r) {
    got = r;
    delivered = true;
  });
  EXPECT_FALSE(delivered);  // never from inside the call that started it
  deliverAll(http);
  ASSERT_TRUE(delivered);
  EXPECT_TRUE(got.ok()) << got.error;
  EXPECT_EQ(got.status, 200);
  EXPECT_EQ(got.body, R"({"data":[{"application_name":"Snooker Nights"}]})");
}

TEST_F(Http, AnErrorStatusIsAnHttpErrorWithItsBodyAndNoServerIsANetworkError) {
  HttpResponse missing;
  http.get(server.url("/missing"), [&](const HttpResponse& r) { missing = r; });
  deliverAll(http);
  EXPECT_FALSE(missing.ok());
  EXPECT_TRUE(missing.httpError());
  EXPECT_FALSE(missing.networkError);
  // The server did answer, so this is an HTTP error that keeps its status and body. With no server
  // at all, as below, the status is 0 and the network flag is set instead.
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.body, "no such list");
  EXPECT_NE(missing.error.find("404"), std::string::npos);

  HttpResponse unreachable;
  http.get("http://127.0.0.1:" + std::to_string(closedPort()) + "/list",
           [&](const HttpResponse& r) { unreachable = r; });
  deliverAll(http);
  EXPECT_FALSE(unreachable.ok());
  EXPECT_TRUE(unreachable.networkError);
  EXPECT_FALSE(unreachable.httpError());
  EXPECT_EQ(unreachable.status, 0);
  EXPECT_FALSE(unreachable.error.empty());
}

TEST_F(Http, AScoreFormIsPostedWithItsFieldsInOrderAndEncoded) {
  HttpResponse got;
  // The values hold the characters a form must escape: & becomes %26, = becomes %3D, + becomes
  // %2B, % becomes %25 and a space becomes +. The ë is two bytes in UTF-8 and becomes %C3%AB. The
  // uid is sent as text and keeps its leading zeros.
  const FormFields fields = {{"secretKey", "k&y=1 +%"},
                             {"playerName", "Zoë & \"Ace\" <3"},
                             {"gameScore", "1250"},
                             {"gameId", "34"},
                             {"uid", "0042"}};
  http.postForm(server.url("/games/highscores/submit-score.php"), fields, [&](const HttpResponse& r) { got = r; });
  deliverAll(http);
  EXPECT_TRUE(got.ok()) << got.error;
  EXPECT_EQ(got.body, "Score submitted");
  EXPECT_EQ(receivedType, "application/x-www-form-urlencoded");
  EXPECT_EQ(receivedBody,
            "secretKey=k%26y%3D1+%2B%25&playerName=Zo%C3%AB+%26+%22Ace%22+%3C3&gameScore=1250&gameId=34&uid=0042");
  // The server decodes the name back to the original text, so the encoding loses nothing.
  EXPECT_EQ(receivedName, "Zoë & \"Ace\" <3");
}

TEST_F(Http, AnIconDownloadsIntoAPictureAndWhatIsNotOneFailsPlainly) {
  std::shared_ptr<Texture> icon;
  HttpResponse iconResponse;
  http.getTexture(server.url("/icon.png"), [&](const HttpResponse& r, std::shared_ptr<Texture> t) {
    iconResponse = r;
    icon = std::move(t);
  });
  // Starts as a real picture, so that an empty pointer at the end proves the callback ran and was
  // given none. The two pointers below start from it for the same reason.
  std::shared_ptr<Texture> broken = Texture::fromPixels(1, 1, {0, 0, 0, 0});
  HttpResponse brokenResponse;
  http.getTexture(server.url("/notAPicture.png"), [&](const HttpResponse& r, std::shared_ptr<Texture> t) {
    brokenResponse = r;
    broken = std::move(t);
  });
  std::shared_ptr<Texture> missing = broken;
  HttpResponse missingResponse;
  http.getTexture(server.url("/missing"), [&](const HttpResponse& r, std::shared_ptr<Texture> t) {
    missingResponse = r;
    missing = std::move(t);
  });
  std::shared_ptr<Texture> giant = broken;
  HttpResponse giantResponse;
  http.getTexture(server.url("/giant.png"), [&](const HttpResponse& r, std::shared_ptr<Texture> t) {
    giantResponse = r;
    giant = std::move(t);
  });
  deliverAll(http);

  ASSERT_TRUE(icon) << iconResponse.error;
  EXPECT_EQ(icon->width(), 3);
  EXPECT_EQ(icon->height(), 2);
  // The last column of the last row, so both dimensions and the order of the colour channels have
  // to be right.
  EXPECT_EQ(icon->pixel(2, 1), 0x1F7A4DFFu);

  EXPECT_FALSE(broken);
  // The server sent this page with a success status. The response still counts as failed, because
  // its body could not be decoded as a picture.
  EXPECT_FALSE(brokenResponse.ok());
  EXPECT_NE(brokenResponse.error.find("decode"), std::string::npos) << brokenResponse.error;
  EXPECT_FALSE(missing);
  EXPECT_TRUE(missingResponse.httpError());
  EXPECT_FALSE(giant);
  EXPECT_NE(giantResponse.error.find("5000x1 pixels is too large"), std::string::npos) << giantResponse.error;
}

TEST_F(Http, AServerThatDoesNotAnswerInTimeEndsInATimeout) {
  HttpOptions options;
  options.totalTimeout = 0.3;
  HttpResponse got;
  const auto started = std::chrono::steady_clock::now();
  http.get(
      server.url("/slow"), [&](const HttpResponse& r) { got = r; }, options);
  // Gives up after 4 seconds, before the route's 5 are over, so a timeout that never fires shows
  // as a failed check and not as the late answer.
  deliverAll(http, 4.0);
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_TRUE(got.networkError);
  EXPECT_NE(got.error.find("timed out"), std::string::npos) << got.error;
  EXPECT_LT(waited, 3.0);
}

TEST_F(Http, ABodyLargerThanTheCapIsRefusedWhetherAnnouncedOrStreamed) {
  HttpOptions options;
  options.maxBodyBytes = std::size_t{64} * 1024;
  for (const char* path : {"/huge", "/hugeStream"}) {
    HttpResponse got;
    // Filled beforehand so that the empty body checked below must come from the delivered
    // response: none of the oversized body is passed on.
    got.body = "untouched";
    http.get(
        server.url(path), [&](const HttpResponse& r) { got = r; }, options);
    deliverAll(http);
    EXPECT_TRUE(got.networkError) << path;
    EXPECT_NE(got.error.find("larger than 65536 bytes"), std::string::npos) << path << ": " << got.error;
    EXPECT_TRUE(got.body.empty()) << path;
  }
}

TEST_F(Http, HeadersLargerThanTheCapAreSaidToBeSo) {
  for (const char* path : {"/hugeHeader", "/manyHeaders"}) {
    HttpResponse got;
    // No options are given, so the limit of 102,400 bytes for headers is the client's default.
    http.get(server.url(path), [&](const HttpResponse& r) { got = r; });
    deliverAll(http);
    EXPECT_TRUE(got.networkError) << path;
    EXPECT_NE(got.error.find("headers larger than 102400 bytes"), std::string::npos) << path << ": " << got.error;
  }
}

TEST_F(Http, OnlyWebAddressesAreFetchedAndACancelledRequestStaysSilent) {
  std::vector<std::string> errors;
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/list", "gopher://x", ""}) {
    http.get(url, [&](const HttpResponse& r) { errors.push_back(r.error); });
  }
  // Even an address refused at once is not reported from inside `get`. The four errors arrive with
  // the polling below, like other replies.
  EXPECT_TRUE(errors.empty());
  bool cancelledRan = false;
  // The slow route leaves the request still unanswered when it is cancelled on the next line.
  const auto id = http.get(server.url("/slow"), [&](const HttpResponse&) { cancelledRan = true; });
  http.cancel(id);
  deliverAll(http);
  ASSERT_EQ(errors.size(), 4u);
  for (const auto& error : errors) EXPECT_NE(error.find("only http and https"), std::string::npos) << error;
  EXPECT_FALSE(cancelledRan);
  // A cancelled request no longer counts as pending, otherwise the polling above would have waited
  // for it.
  EXPECT_EQ(http.pending(), 0u);
}

TEST_F(Http, TheGameFramesDeliverReplies) {
  testing::HeadlessApp app;
  const auto mainThread = std::this_thread::get_id();
  std::string body;
  bool onMainThread = false;
  // Uses the engine's own client and never polls it directly, so a reply can only arrive because a
  // frame delivers it.
  app.engine().http.get(server.url("/morvex/service/app_link/tarnwick_splash/0"), [&](const HttpResponse& r) {
    body = r.body;
    onMainThread = std::this_thread::get_id() == mainThread;
  });
  for (int frame = 0; frame < 2000 && body.empty(); ++frame) {
    app.step();
    // Headless frames pass almost at once, and without the pause 2000 of them could be over before
    // the server has answered.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_NE(body.find("Snooker Nights"), std::string::npos);
  EXPECT_TRUE(onMainThread);
}

// A certificate for 127.0.0.1 that no authority signed.
struct SelfSigned {
  // The struct owns the key and the certificate and frees both in its destructor.
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* certificate = X509_new();
  SelfSigned() {
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Valid from a minute ago until an hour from now, so a certificate made this very second is
    // not taken as not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // The issuer is the certificate's own subject, which is what makes it self-signed.
    X509_set_issuer_name(certificate, name);
    // Names the loopback address as an IP entry, so the address matches and the missing authority
    // is left as the reason for the refusal.
    X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1");
    X509_add_ext(certificate, san, -1);
    // Adding the extension stores a copy, so this one still has to be freed here.
    X509_EXTENSION_free(san);
    // Signing comes last because the signature covers all the fields set above, and a later change
    // would make it invalid.
    X509_sign(certificate, key, EVP_sha256());
  }
  ~SelfSigned() {
    X509_free(certificate);
    EVP_PKEY_free(key);
  }
};

TEST(Https, AServerWhoseCertificateNobodySignedIsRefused) {
  // Declared before the server, so the key and certificate outlive the server that is given their
  // pointers.
  SelfSigned identity;
  LoopbackServer server(std::make_unique<httplib::SSLServer>(identity.certificate, identity.key), "https");
  bool answered = false;
  server.routes().Get("/list", [&](const httplib::Request&, httplib::Response& res) {
    answered = true;
    res.set_content("{}", "application/json");
  });
  server.start();
  HttpClient http;
  HttpResponse got;
  http.get(server.url("/list"), [&](const HttpResponse& r) { got = r; });
  deliverAll(http);
  EXPECT_TRUE(got.networkError);
  EXPECT_NE(got.error.find("certificate"), std::string::npos) << got.error;
  EXPECT_TRUE(got.body.empty());
  // The connection is refused during the handshake, before any request is sent, so the route never
  // runs.
  EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace baize
