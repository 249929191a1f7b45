#include <gtest/gtest.h>

#include "core/ini_file.h"
#include "push/push_target.h"
#include "temp_program_folder.h"

namespace {

TEST(PushAddress, comesFromPushUrlOrFromTheConnectionSettings) {
  const struct {
    const char* pushUrl;
    const char* mode;
    const char* serverAddress;
    const char* apiUrl;
    const char* address;
  } cases[] = {
      // PUSHURL wins whatever the mode, e.g. an ORCA 5.2 whose pusher has a port of its own.
      {" ws://192.168.1.20:9400/ws ", "2", "192.168.1.20", "", "ws://192.168.1.20:9400/ws"},
      {"wss://push.example.jp/ws", "1", "", "https://api.example.jp/api/", "wss://push.example.jp/ws"},
      // On premises: the API's own port.
      {"", "2", "192.168.1.20", "https://api.example.jp/api/", "ws://192.168.1.20:8000/ws"},
      {"", " 2 ", " orca-server ", "", "ws://orca-server:8000/ws"},
      // On premises without an address, as the request transport: the URL.
      {"", "2", "", "http://127.0.0.1:8000/api/", "ws://127.0.0.1:8000/ws"},
      // Cloud: the URL's host and port, its path, query and user left behind.
      {"", "1", "192.168.1.20", "https://api.example.jp/api/", "wss://api.example.jp/ws"},
      {"", "", "", "https://api.example.jp:8443/weborca/api/?x=1", "wss://api.example.jp:8443/ws"},
      {"", "1", "", "https://user:secret@api.example.jp/api/", "wss://api.example.jp/ws"},
      {"", "1", "", "HTTP://127.0.0.1:50123/api/", "ws://127.0.0.1:50123/ws"},
      // Nothing to derive from.
      {"", "1", "", "", ""},
      {"", "1", "", "api.example.jp/api/", ""},
      {"", "1", "", "ftp://api.example.jp/", ""},
      {"", "2", "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PushAddress(c.pushUrl, c.mode, c.serverAddress, c.apiUrl).toString(), QString(c.address))
        << c.pushUrl << " | " << c.mode << " | " << c.serverAddress << " | " << c.apiUrl;
  }
}

// An ORCA without WebORCA (found to want the classic path of the API) has its pusher on port 9400
// of the host the requests go to; PUSHURL still wins.
TEST(PushAddress, aClassicServersPusherListensOnItsOwnPort) {
  const struct {
    const char* pushUrl;
    const char* mode;
    const char* serverAddress;
    const char* apiUrl;
    const char* address;
  } cases[] = {
      {"", "2", "192.168.1.20", "", "ws://192.168.1.20:9400/ws"},
      {"", "2", "", "http://127.0.0.1:8000/api/", "ws://127.0.0.1:9400/ws"},
      {"", "1", "", "https://orca.example.jp/api/", "ws://orca.example.jp:9400/ws"},
      {"ws://127.0.0.1:50123/ws", "2", "192.168.1.20", "", "ws://127.0.0.1:50123/ws"},
      {"", "1", "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PushAddress(c.pushUrl, c.mode, c.serverAddress, c.apiUrl, true).toString(), QString(c.address))
        << c.pushUrl << " | " << c.mode << " | " << c.serverAddress << " | " << c.apiUrl;
  }
}

TEST(PushAddress, onlyZeroTurnsPushOff) {
  EXPECT_FALSE(PushEnabled("0"));
  EXPECT_FALSE(PushEnabled(" 0 "));
  for (const char* on : {"", "1", "yes", "00", "off"}) EXPECT_TRUE(PushEnabled(on)) << on;
}

class PushTargetTest : public TempProgramFolder {};

TEST_F(PushTargetTest, isReadFromUserIniAsTheRequestsAre) {
  writeFile("user.ini",
            "[PARAMA]\r\nURL=https://api.example.jp/api/\r\nAPIUSER= clinic01 \r\nAPIKEY= k3y \r\n"
            "IPADR=192.168.1.20\r\n[COKBN]\r\nCHCK=1\r\n");
  PushTarget target = ReadPushTarget();
  EXPECT_TRUE(target.enabled);
  EXPECT_EQ(target.url.toString(), "wss://api.example.jp/ws");
  EXPECT_EQ(target.user, "clinic01");
  EXPECT_EQ(target.key, "k3y");
  EXPECT_TRUE(target.tls12Only);

  IFWriteIniStr("COKBN", "CHCK", "2");
  IFWriteIniStr("PARAMA", "PUSH", "0");
  target = ReadPushTarget();
  EXPECT_FALSE(target.enabled);
  EXPECT_EQ(target.url.toString(), "ws://192.168.1.20:8000/ws");
  EXPECT_FALSE(target.tls12Only);
}

}  // namespace
