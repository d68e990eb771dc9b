/*
 * Checks how a mail message becomes the argument vector for xdg-email, and how sending it turns
 * into a result code and text. The argument tests call xdgEmailArguments directly. The send tests
 * set up a FakeXdgEmail before they call sendMail, then look at the result or ask the fake what it
 * was given.
 */
#include "mail.h"

#include "fake_xdg_email.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

// The quotes, dollar sign, backticks, line breaks and the blank in the path would all change if a
// shell took the text apart, so an exact match rules that out.
mail::Message message() {
  mail::Message m;
  m.recipient = {"help@example.com", "Help Desk"};
  m.subject = "Support \"urgent\" $HOME";
  m.body = "line one\r\n`uname` & $(id); 'quoted'\r\n";
  m.attachment = "/data/My Project/Support.Zip";
  return m;
}

TEST(MailArguments, EveryPartIsOneArgumentAsItStands) {
  EXPECT_THAT(mail::xdgEmailArguments(message()),
              ElementsAre("--utf8", "--subject", "Support \"urgent\" $HOME", "--body",
                          "line one\r\n`uname` & $(id); 'quoted'\r\n", "--attach",
                          "/data/My Project/Support.Zip", "Help Desk <help@example.com>"));
}

TEST(MailArguments, RecipientForms) {
  struct Case {
    const char* address;
    const char* name;
    std::vector<std::string> tail;  // after --attach and its path
  };
  const Case cases[] = {
      {"help@example.com", "", {"help@example.com"}},
      {"help@example.com", "help@example.com", {"help@example.com"}},
      {"", "", {}},
      {"", "Help Desk", {}},
  };
  for (const Case& c : cases) {
    mail::Message m = message();
    m.recipient = {c.address, c.name};
    std::vector<std::string> args = mail::xdgEmailArguments(m);
    // Seven arguments come before the recipient: --utf8, then a flag and a value each for subject,
    // body and attachment. Stopping here on a shorter vector keeps begin() + 7 within it.
    ASSERT_GE(args.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(args.begin() + 7, args.end()), c.tail) << c.address << "/" << c.name;
  }
}

TEST(MailArguments, EmptyPartsAreLeftOut) {
  mail::Message m;
  m.recipient.address = "a@b.c";
  EXPECT_THAT(mail::xdgEmailArguments(m), ElementsAre("--utf8", "a@b.c"));
}

TEST(MailSend, TheProgramGetsTheArgumentVector) {
  FakeXdgEmail fake;
  const mail::Result r = mail::sendMail(message());
  EXPECT_EQ(r.code, mail::kSent);
  EXPECT_EQ(fake.arguments(), mail::xdgEmailArguments(message()));
}

TEST(MailSend, ExitCodesBecomeResults) {
  FakeXdgEmail fake;
  struct Case {
    int exit;
    int code;
    const char* inText;
  };
  // Codes 2 and 5 must name the attachment in the text, while 1, 4 and 9 share kFailure and are
  // told apart only by the number there.
  const Case cases[] = {
      {0, mail::kSent, ""},
      {1, mail::kFailure, "exit code 1"},
      {2, mail::kAttachmentNotFound, "/data/My Project/Support.Zip"},
      {3, mail::kLogonFailure, "no mail program"},
      {4, mail::kFailure, "exit code 4"},
      {5, mail::kAttachmentOpenFailure, "/data/My Project/Support.Zip"},
      {9, mail::kFailure, "exit code 9"},
  };
  for (const Case& c : cases) {
    fake.setExit(c.exit);
    const mail::Result r = mail::sendMail(message());
    EXPECT_EQ(r.code, c.code) << c.exit;
    EXPECT_NE(r.text.find(c.inText), std::string::npos) << c.exit << ": " << r.text;
  }
}

TEST(MailSend, NoXdgEmailIsALogonFailure) {
  FakeXdgEmail nothing(false);
  const mail::Result r = mail::sendMail(message());
  EXPECT_EQ(r.code, mail::kLogonFailure);
  EXPECT_NE(r.text.find("xdg-email"), std::string::npos);
}

TEST(MailSend, TheHookTakesTheMessageAndNothingStarts) {
  FakeXdgEmail fake;
  std::vector<mail::Message> sent;
  mail::setSendHook([&](const mail::Message& m) {
    sent.push_back(m);
    return mail::Result{mail::kFailure, "hooked"};
  });
  const mail::Result r = mail::sendMail(message());
  // The hook holds a reference to the local vector, so it is cleared before an ASSERT below can
  // leave the test.
  mail::setSendHook({});
  EXPECT_EQ(r.code, mail::kFailure);
  EXPECT_EQ(r.text, "hooked");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].subject, message().subject);
  EXPECT_EQ(sent[0].attachment, message().attachment);
  EXPECT_FALSE(fake.ran());
  EXPECT_EQ(mail::sendMail(message()).code, mail::kSent);  // restored
  EXPECT_TRUE(fake.ran());
}

}  // namespace
