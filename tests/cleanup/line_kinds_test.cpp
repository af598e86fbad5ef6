#include "cleanup/line_kinds.h"

#include <gtest/gtest.h>

namespace plumade {
namespace {

// The line tests look at the first character before their patterns run; the
// white space in front of it and the near misses must still be told apart.
TEST(LineKinds, LeadingWhiteSpaceAndNearMisses) {
    struct Case {
        Text line;
        bool heading;
        bool listItem;
        bool referenceDefinition;
    };
    const Case cases[] = {
        {u"# a", true, false, false},
        {u"#\ta", true, false, false},
        {u"#a", false, false, false},
        {u" # a", false, false, false},
        {u"\t- a", false, true, false},
        {u"\v\u2013", false, true, false},
        {u"  12) x", false, true, false},
        {u"1234567890. x", false, false, false},
        {u"\u00A0- a", false, false, false},  // no-break space is not white space to the patterns
        {u"-a", false, false, false},
        {u"   [a]: b", false, false, true},
        {u"    [a]: b", false, false, false},
        {u"\t[a]: b", false, false, false},
        {u"[^a]: b", false, false, false},
        {u"", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.line));
        EXPECT_EQ(IsHeadingLine(c.line), c.heading);
        EXPECT_EQ(IsListItemLine(c.line), c.listItem);
        EXPECT_EQ(IsReferenceDefinitionLine(c.line), c.referenceDefinition);
    }
}

}  // namespace
}  // namespace plumade
