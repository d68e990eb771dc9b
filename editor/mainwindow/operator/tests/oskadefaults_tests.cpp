/*
 * Checks the reading and writing of the sign defaults, first on bytes in memory through
 * readDefaults and writeDefaults, then on Parameters.xml files through ReadOskaDefaults and
 * WriteOskaDefaults. The helpers sign and doc build the XML. A read gives the signs, the partial
 * service text and an optional failure; a write takes the original document together with the
 * values to put into it. The file tests pass values from read to write through the shared
 * OskaSignDefaults and PartialServiceText. Successful writes are compared as element trees, so
 * layout differences in the XML do not count.
 */
#include "oska_fixture.h"

#include "oskadefaults.h"

#include <QFile>

namespace {

using oska::readDefaults;

// A sign entry with its four required children and the given field entries.
std::string sign(const std::string& number, const std::string& fields, const std::string& size = "160,19") {
  // size is "width,height" and needs its comma, while the elements come out height first: "112,16"
  // gives height 16 and width 112.
  const auto comma = size.find(',');
  return "<sign sign=\"" + number + "\"><height>" + size.substr(comma + 1) + "</height><width>" +
         size.substr(0, comma) + "</width><style>S" + number + "</style><type>T" + number + "</type><fields>" +
         fields + "</fields></sign>";
}

// head stands before the signs element. An empty head gives a document without SPtext, which the
// tests of the default text and of absent elements rely on.
std::string doc(const std::string& signs, const std::string& head = "<SPtext>Partiel</SPtext>") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<parameters>" + head + "<signs>" + signs +
         "</signs></parameters>\n";
}

QByteArray bytes(const std::string& s) { return QByteArray::fromStdString(s); }

TEST(OskaDefaultsRead, TheFileGivesSignsByTheirNumbersAndTheirFields) {
  const auto r = readDefaults(bytes(doc(
      sign("1", "<field field=\"2\"><altspeed>7</altspeed><font>oska14s</font></field>", "112,16") +
      sign("0", "<field field=\"1\"><tc>20</tc><tp>30</tp><scrollspeed>5</scrollspeed><ics>1</ics></field>"))));
  ASSERT_FALSE(r.failure);
  ASSERT_EQ(r.signs.size(), 2u);
  EXPECT_EQ(r.partialService, QStringLiteral("Partiel"));
  // Stored by number: the second entry is sign 0.
  EXPECT_EQ(r.signs[0].width, QStringLiteral("160"));
  EXPECT_EQ(r.signs[0].style, QStringLiteral("S0"));
  // The field attribute is the index itself: field 1 is found at fields[1], not at fields[0].
  EXPECT_EQ(r.signs[0].fields[1].tc, QStringLiteral("20"));
  EXPECT_EQ(r.signs[0].fields[1].scrollspeed, QStringLiteral("5"));
  EXPECT_TRUE(r.signs[0].fields[1].altspeed.isEmpty());  // absent element: empty
  EXPECT_EQ(r.signs[1].height, QStringLiteral("16"));
  EXPECT_EQ(r.signs[1].type, QStringLiteral("T1"));
  EXPECT_EQ(r.signs[1].fields[2].altspeed, QStringLiteral("7"));
  EXPECT_EQ(r.signs[1].fields[2].font, QStringLiteral("oska14s"));
}

TEST(OskaDefaultsRead, Cases) {
  struct Case {
    const char* name;
    std::string xml;
    // Expected length of the sign list. It follows the number of sign elements even when the
    // reading fails, so "no width" still expects 1.
    size_t signs;
    bool fails;
    // Expected partial service text. "Service Partiel" is the default when SPtext is absent, blank
    // or not reached because the document does not parse.
    QString partial;
  };
  const std::string ok = sign("0", "");
  // A sign number is an index from 0 and must stay below the number of sign elements after
  // rounding. Halves go to the even neighbour: 0.5 becomes 0 and fits one sign, 1.5 becomes 2 and
  // is too high for two. Field 5 is out of range too, but fails only when it holds a value to
  // store.
  const Case cases[] = {
      {"no SPtext", doc(ok, ""), 1, false, QStringLiteral("Service Partiel")},
      {"empty SPtext", doc(ok, "<SPtext> </SPtext>"), 1, false, QStringLiteral("Service Partiel")},
      {"no sign entry", doc(""), 0, false, QStringLiteral("Partiel")},
      {"field 5 with a value", doc(sign("0", "<field field=\"5\"><tc>1</tc></field>")), 1, true, QStringLiteral("Partiel")},
      {"field 5 without values", doc(sign("0", "<field field=\"5\"/>")), 1, false, QStringLiteral("Partiel")},
      {"sign number beyond the entries", doc(sign("1", "")), 1, true, QStringLiteral("Partiel")},
      {"no sign number", doc("<sign><height>1</height><width>1</width><style/><type/></sign>"), 1, true,
       QStringLiteral("Partiel")},
      {"no width", doc("<sign sign=\"0\"><height>1</height><style/><type/></sign>"), 1, true, QStringLiteral("Partiel")},
      {"sign 0.5 rounds to 0", doc(sign("0.5", "")), 1, false, QStringLiteral("Partiel")},
      {"sign 1.5 rounds to 2", doc(ok + sign("1.5", "")), 2, true, QStringLiteral("Partiel")},
      {"sign \"x\" is 0", doc(sign("x", "")), 1, false, QStringLiteral("Partiel")},
      {"not a document", "<parameters><signs>", 0, true, QStringLiteral("Service Partiel")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = readDefaults(bytes(c.xml));
    EXPECT_EQ(r.signs.size(), c.signs);
    EXPECT_EQ(r.failure.has_value(), c.fails);
    EXPECT_EQ(r.partialService, c.partial);
  }
}

TEST(OskaDefaultsRead, AFailureKeepsWhatWasReadBeforeIt) {
  // Sign 1 fails at its second field, number 7. Its field 2 and the whole of sign 0 were stored by
  // then and must still be there.
  const auto r = readDefaults(bytes(doc(sign("0", "<field field=\"1\"><tc>20</tc></field>") +
                                        sign("1", "<field field=\"2\"><tc>9</tc></field><field field=\"7\"><tp>1</tp></field>"))));
  ASSERT_TRUE(r.failure);
  // The same number that writeDefaults gives for a sign number out of range.
  EXPECT_EQ(r.failure->number, 9);
  EXPECT_EQ(r.signs[0].fields[1].tc, QStringLiteral("20"));
  EXPECT_EQ(r.signs[1].fields[2].tc, QStringLiteral("9"));
}

TEST(OskaDefaultsWrite, OnlyTheTextsOfPresentElementsChange) {
  const std::string before = doc(sign("0", "<field field=\"1\"><tc>20</tc><tp>30</tp></field>") +
                                     sign("1", "<field field=\"2\"><altspeed>3</altspeed><font>a</font></field>"),
                                 "");
  auto signs = readDefaults(bytes(before)).signs;
  signs[1].fields[2].altspeed = QStringLiteral("7");
  signs[1].fields[2].scrollspeed = QStringLiteral("99");  // no element: not added
  signs[0].width = QStringLiteral("1");                   // not written back
  oska::Failure f;
  // The document has no SPtext, so "Autre" has nowhere to go: the expected text below differs from
  // the original in the altspeed alone.
  const auto after = oska::writeDefaults(bytes(before), signs, QStringLiteral("Autre"), f);
  ASSERT_TRUE(after);
  std::string expected = before;
  // 11 is the length of "<altspeed>3", so the old digit is replaced together with its tag.
  expected.replace(expected.find("<altspeed>3"), 11, "<altspeed>7");
  EXPECT_EQ(elementTree(after->toStdString()), elementTree(expected));
}

TEST(OskaDefaultsWrite, ANumberOutOfRangeOrABadDocumentWritesNothing) {
  oska::Failure f;
  // Sign number 3 has no entry in the list passed in, so the write ends without a result and not
  // with a half changed document.
  EXPECT_FALSE(oska::writeDefaults(bytes(doc(sign("3", "<field field=\"1\"><tc>1</tc></field>"))), {{}}, {}, f));
  EXPECT_EQ(f.number, 9);
  EXPECT_FALSE(oska::writeDefaults(bytes("<parameters>"), {{}}, {}, f));
}

TEST(OskaDefaultsWrite, ALatin1DocumentReadsBackTheSameOnceWritten) {
  // The literal is split after \xE9 because a hex escape takes in the hex digits that follow, and
  // the d of "duit" is one. The single byte E9 is é in ISO-8859-1.
  const QByteArray latin1 = QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<parameters><SPtext>") +
                            "R\xE9" "duit</SPtext><signs/></parameters>";
  const auto r = readDefaults(latin1);
  ASSERT_EQ(r.partialService, QStringLiteral("Réduit"));
  oska::Failure f;
  // The new text has accented letters of its own. Reading the result back shows that the written
  // bytes agree with the encoding the document declares, whichever that is.
  const auto out = oska::writeDefaults(latin1, r.signs, QStringLiteral("Réduit à moitié"), f);
  ASSERT_TRUE(out);
  EXPECT_EQ(readDefaults(*out).partialService, QStringLiteral("Réduit à moitié"));
  // A value XML cannot hold is refused, the document not written.
  EXPECT_FALSE(oska::writeDefaults(latin1, r.signs, QStringLiteral("a\x01b"), f));
}

class OskaDefaultsFile : public OskaTest {};

TEST_F(OskaDefaultsFile, ReadAndWriteGoThroughTheProjectsFile) {
  makeProject();
  const std::string text = doc(sign("0", "<field field=\"1\"><tc>20</tc></field>"));
  writeFile(shared("Paramètres/Parameters.xml"), text);
  oska::ReadOskaDefaults();
  EXPECT_TRUE(boxes_.empty());
  ASSERT_EQ(oska::OskaSignDefaults().size(), 1u);
  // Both functions give access to the shared values themselves, so these assignments are what
  // WriteOskaDefaults puts into the file.
  oska::OskaSignDefaults()[0].fields[1].tc = QStringLiteral("25");
  oska::PartialServiceText() = QStringLiteral("SP");
  oska::WriteOskaDefaults();
  EXPECT_TRUE(boxes_.empty());
  std::string expected = text;
  // The first replacement keeps the length (6 characters for 6), so the position of "Partiel<" is
  // the same before and after it. The 7 leaves the "<" of the closing tag in place.
  expected.replace(expected.find("<tc>20"), 6, "<tc>25").replace(expected.find("Partiel<"), 7, "SP");
  EXPECT_EQ(elementTree(readFile(shared("Paramètres/Parameters.xml"))), elementTree(expected));
}

TEST_F(OskaDefaultsFile, WithoutTheProjectsFileTheProgramsCopyIsReadAndTheProjectsWritten) {
  makeProject();
  writeFile(programPath() / "OSKA" / "Parameters.xml", doc(sign("0", "<field field=\"1\"><tc>20</tc></field>")));
  oska::ReadOskaDefaults();
  ASSERT_EQ(boxTexts(), std::vector<QString>{QStringLiteral(
                            "The project has no file Parameters.Xml; the program's own copy is used.")});
  EXPECT_EQ(oska::OskaSignDefaults().at(0).fields[1].tc, QStringLiteral("20"));
  oska::WriteOskaDefaults();
  // One box came from the read and one more from the write. The project's file did not exist
  // before; the write creates it with the content of the program's copy.
  EXPECT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(elementTree(readFile(shared("Paramètres/Parameters.xml"))),
            elementTree(readFile(programPath() / "OSKA" / "Parameters.xml")));
}

TEST_F(OskaDefaultsFile, AFileThatDoesNotParseIsReportedAndLeftAlone) {
  makeProject();
  const std::string broken = "<parameters><SPtext>x</SPtext><signs>";
  writeFile(shared("Paramètres/Parameters.xml"), broken);
  // A leftover entry, so that the empty list below shows that a failed read clears the old
  // defaults and does not leave them standing.
  oska::OskaSignDefaults() = {oska::OskaSignDefault{}};
  oska::ReadOskaDefaults();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.startsWith(QStringLiteral("DESTLIST/ReadOskaDefaults : ")));
  EXPECT_TRUE(oska::OskaSignDefaults().empty());
  oska::WriteOskaDefaults();
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_TRUE(boxes_[1].text.startsWith(QStringLiteral("DESTLIST/WriteOskaDefaults : ")));
  // Compared byte for byte and not as a tree: the text does not parse, and the refused write must
  // not have touched the file.
  EXPECT_EQ(readFile(shared("Paramètres/Parameters.xml")), broken);
}

TEST_F(OskaDefaultsFile, AFieldNumberOutOfRangeIsReportedAndEndsTheReading) {
  makeProject();
  writeFile(shared("Paramètres/Parameters.xml"),
            doc(sign("0", "<field field=\"5\"><tc>1</tc></field>") + sign("1", "<field field=\"1\"><tc>4</tc></field>")));
  oska::ReadOskaDefaults();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.startsWith(QStringLiteral("DESTLIST/ReadOskaDefaults : ")));
  // The list has room for both signs before their fields are read. Sign 0 got its width before its
  // field 5 failed; sign 1 was not reached, so its entry is there but empty.
  ASSERT_EQ(oska::OskaSignDefaults().size(), 2u);
  EXPECT_EQ(oska::OskaSignDefaults()[0].width, QStringLiteral("160"));
  EXPECT_TRUE(oska::OskaSignDefaults()[1].width.isEmpty());
}

}  // namespace
