/*
 * Tests WithFullStop, which adds a full stop only after a last character that sorts after '.'.
 * Also tests RunReportingErrors, which runs a handler and turns an Error escaping it into one
 * error box.
 */
#include "app/error_box.h"

#include <gtest/gtest.h>

#include "fake_ports.h"
#include "text/error.h"

namespace plumade {
namespace {

TEST(WithFullStopTest, AddsAFullStopOnlyAfterACharacterSortingAfterIt) {
    struct Case {
        Text message;
        Text expected;
    };
    const Case cases[] = {
        {u"Access denied", u"Access denied."},
        {u"Done.", u"Done."},
        {u"Trailing space ", u"Trailing space "},
        {u"Wow!", u"Wow!"},
        {u"List,", u"List,"},
        {u"a-", u"a-"},
        {u"folder/", u"folder/."},
        {u"(n)", u"(n)"},
        {u"caf\u00e9", u"caf\u00e9."},
        {u"", u"."},
    };
    // '/' (0x2F) and letters, including é, sort after '.' (0x2E) and get one. '!', ',', '-', ')'
    // and a space sort before it and do not. An empty message becomes ".".
    for (const Case& each : cases) EXPECT_EQ(WithFullStop(each.message), each.expected);
}

TEST(RunReportingErrorsTest, AnEscapedErrorShowsTheErrorBoxAndKeepsWhatWasDone) {
    FakeMessageBoxes boxes;
    FakeStatusLine status;
    RunReportingErrors(boxes, [&] {
        status.SetStatusText(u"half done");
        // The Error holds UTF-8 bytes; the box shows them as the matching UTF-16 characters, with
        // a full stop added.
        throw Error("Cannot open the clipboard \xC2\xAB" "x\xC2\xBB");
    });
    EXPECT_THAT(boxes.shown, OnlyBox(BoxKind::Error, u"Cannot open the clipboard \u00abx\u00bb."));
    // Status set before the throw stays set; nothing the handler already did is undone.
    EXPECT_EQ(status.texts, std::vector<Text>{u"half done"});
}

TEST(RunReportingErrorsTest, AHandlerThatEndsWellShowsNoBox) {
    FakeMessageBoxes boxes;
    bool ran = false;
    RunReportingErrors(boxes, [&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
}  // namespace plumade
