#include "cleanup/line_kinds.h"

#include <gtest/gtest.h>

namespace plumade {
namespace {

// The line tests look at the first character before their patterns run; the
// white space in front of it and the near misses must still be told apart.
TEST(LineKinds, LeadingWhiteSpaceAndNearMisses) {
    struct Case {
        Text line;
        bool listItem;
        bool referenceDefinition;
    };
    const Case cases[] = {
        {u"\t- a", true, false},
        {u"\v\u2013", true, false},
        {u"  12) x", true, false},
        {u"1234567890. x", false, false},
        {u"\u00A0- a", false, false},  // no-break space is not white space to the patterns
        {u"-a", false, false},
        {u"   [a]: b", false, true},
        {u"    [a]: b", false, false},
        {u"\t[a]: b", false, false},
        {u"[^a]: b", false, false},
        {u"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.line));
        EXPECT_EQ(IsListItemLine(c.line), c.listItem);
        EXPECT_EQ(IsReferenceDefinitionLine(c.line), c.referenceDefinition);
    }
}

}  // namespace
}  // namespace plumade
