/*
 * Builds the xdg-email command line for a message, runs it and turns the exit code into a result
 * number and an explanation. A hook, when set, takes the message before any of this happens.
 */
#include "mail.h"

#include "shell.h"

#include <utility>

namespace mail {

namespace {

std::function<Result(const Message&)>& hook() {
  // Built at the first call, so a hook can be set even while other statics are still being
  // initialised.
  static std::function<Result(const Message&)> h;
  return h;
}

// xdg-email's exit codes.
constexpr int kExitSyntax = 1;
constexpr int kExitFileMissing = 2;
constexpr int kExitNoTool = 3;
constexpr int kExitReadPermission = 5;
// What the shell gives a program it could not run.
constexpr int kExitNotFound = 127;

}  // namespace

std::vector<std::string> xdgEmailArguments(const Message& message) {
  std::vector<std::string> args = {"--utf8"};
  auto option = [&](const char* name, const std::string& value) {
    // xdg-email refuses an option with an empty value.
    if (value.empty()) return;
    // Name and value stay separate elements, so blanks or quotes in a subject need no escaping.
    args.push_back(name);
    args.push_back(value);
  };
  option("--subject", message.subject);
  option("--body", message.body);
  option("--attach", message.attachment.string());
  const Recipient& to = message.recipient;
  if (!to.address.empty()) {
    // A name equal to the address would only show it twice, so the bare address goes alone.
    if (to.name.empty() || to.name == to.address)
      args.push_back(to.address);
    else
      args.push_back(to.name + " <" + to.address + ">");
  }
  return args;
}

Result sendMail(const Message& message) {
  if (hook()) return hook()(message);
  const int exit = shell::startProcess("xdg-email", xdgEmailArguments(message), true);
  switch (exit) {
    case 0:
      return {kSent, {}};
    // Both -1 from startProcess and the shell's 127 are reported as a missing xdg-email.
    case -1:
    case kExitNotFound:
      return {kLogonFailure, "No mail program can be started: xdg-email is not installed."};
    case kExitNoTool:
      return {kLogonFailure, "xdg-email found no mail program on this computer."};
    case kExitFileMissing:
      return {kAttachmentNotFound, "The attachment " + message.attachment.string() + " does not exist."};
    case kExitReadPermission:
      return {kAttachmentOpenFailure, "The attachment " + message.attachment.string() + " cannot be read."};
    case kExitSyntax:
      return {kFailure, "xdg-email refused the message (exit code 1)."};
    default:
      return {kFailure, "The mail program failed: xdg-email ended with exit code " + std::to_string(exit) + "."};
  }
}

void setSendHook(std::function<Result(const Message&)> h) { hook() = std::move(h); }

}  // namespace mail
