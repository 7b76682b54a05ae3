// The page address's query as the game's command line.
#include "app/CommandLine.h"
#include "app/QueryString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(QueryString, ReadsAsOptions) {
    struct Case {
        const char* query;
        std::vector<std::string> args;
    };
    // Empty parts and parts without a name are dropped, and text from # on is cut. Broken escapes
    // such as %zz and a lone %4 stay as written, while %2F becomes a slash and + a space. In x=a=b
    // the second = belongs to the value.
    const Case cases[] = {
        {"", {}},
        {"?", {}},
        {"?autoplay&ads=instant&seed=7&intro=off&progress",
         {"--autoplay", "--ads=instant", "--seed=7", "--intro=off", "--progress"}},
        {"autoplay", {"--autoplay"}},
        {"?&&seed=7&", {"--seed=7"}},
        {"?=3&seed=7", {"--seed=7"}},
        {"?log=a%20b+c%2Fd", {"--log=a b c/d"}},
        {"?seed=%zz%4", {"--seed=%zz%4"}},
        {"?seed=1&x=a=b", {"--seed=1", "--x=a=b"}},
        {"?intro=off#top", {"--intro=off"}},
        {"?clock=", {"--clock="}},
    };
    for (const Case& c : cases) EXPECT_EQ(QueryToArguments(c.query), c.args) << c.query;
}

TEST(QueryString, DrivesTheSameParserAsTheCommandLine) {
    CommandLineResult ok =
        ParseCommandLine(QueryToArguments("?autoplay&ads=instant&seed=7&intro=off"));
    ASSERT_TRUE(ok.ok) << ok.error;
    EXPECT_TRUE(ok.options.autoplay);
    EXPECT_EQ(ok.options.ads, engine::AdMode::Instant);
    EXPECT_EQ(ok.options.seed, 7);
    EXPECT_FALSE(ok.options.intro);

    // A value that is no number must fail in the parser, with a message naming the option as the
    // command line spells it.
    CommandLineResult bad = ParseCommandLine(QueryToArguments("?seed=seven"));
    EXPECT_FALSE(bad.ok);
    EXPECT_NE(bad.error.find("--seed"), std::string::npos) << bad.error;
}

}  // namespace
