/*
 * Checks that one table of members serves lookups both from value to name and from name to value,
 * and what each gives when it finds nothing.
 */
#include "engine/core/EnumNames.h"

#include <gtest/gtest.h>

namespace {

enum class Shade { Light = 1, Dark = 4, Unnamed = 9 };

}  // namespace

// A specialization has to stand outside the unnamed namespace, so that one is closed above and
// reopened below.
template <>
struct engine::EnumTraits<Shade> {
    static constexpr EnumMember<Shade> Members[] = {{"light", Shade::Light}, {"dark", Shade::Dark}};
};

namespace {

TEST(EnumNames, NameAndValueComeFromTheSameTable) {
    struct Case {
        Shade value;
        std::string_view name;
    } cases[] = {{Shade::Light, "light"}, {Shade::Dark, "dark"}};
    for (const Case& c : cases) {
        EXPECT_EQ(engine::EnumName(c.value), c.name);
        EXPECT_EQ(engine::EnumByName<Shade>(c.name), c.value);
    }
}

TEST(EnumNames, AValueWithoutANameGivesTheFallbackAndUnknownNamesNothing) {
    EXPECT_EQ(engine::EnumName(Shade::Unnamed), "");
    EXPECT_EQ(engine::EnumName(Shade::Unnamed, "?"), "?");
    // Matching is exact: a capital letter or a trailing space is enough to miss.
    for (std::string_view unknown : {"Light", "", "grey", "light "})
        EXPECT_FALSE(engine::EnumByName<Shade>(unknown).has_value()) << unknown;
}

}  // namespace
