#pragma once
// A mail handed to the desktop's mail composer through xdg-email: the
// recipient, the subject, the body and one attachment go as an argument
// vector, never through a shell; the user sends it from the composer.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace mail {

// Texts are UTF-8.
struct Recipient {
  std::string address;  // empty: the composer opens without a recipient
  std::string name;     // display name; empty or the address itself: none
};

struct Message {
  Recipient recipient;
  std::string subject;
  std::string body;
  std::filesystem::path attachment;  // empty: none
};

// Result numbers as the mail callers know them (32000 + a Simple MAPI
// error code).
inline constexpr int kSent = 0;
inline constexpr int kFailure = 32002;
inline constexpr int kLogonFailure = 32003;  // no mail program to hand the mail to
inline constexpr int kAttachmentNotFound = 32011;
inline constexpr int kAttachmentOpenFailure = 32012;

struct Result {
  int code = kSent;
  std::string text;  // what went wrong, in words; empty when sent
};

// The arguments after the program name: "--utf8", then --subject, --body
// and --attach with their values (each left out when empty), then the
// recipient ("Name <address>", or the bare address).
std::vector<std::string> xdgEmailArguments(const Message& message);

// Starts xdg-email (found on PATH) and waits for it. Exit 0 is kSent; no
// xdg-email, or its exit 3 (no mail program found), kLogonFailure; 2 and
// 5 (attachment missing, unreadable) the attachment errors; any other exit
// kFailure with the exit code in the text.
Result sendMail(const Message& message);

// Test hook: while set, sendMail hands the message to it and returns its
// result; nothing is started. An empty function restores xdg-email.
void setSendHook(std::function<Result(const Message&)> hook);

}  // namespace mail
