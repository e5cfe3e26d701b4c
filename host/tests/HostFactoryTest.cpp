/*
 * Checks the bundle's factory as a host sees it. The factory must give its vendor details and
 * register exactly three classes. Each class's ID, category and name must match the table through
 * all three class-info queries. Each class must be creatable by its exact ID, while an ID one bit
 * off must be refused. The test also checks the compatibility JSON and that loading a path that is
 * no bundle fails.
 */
#include "HostTestSupport.h"

#include <HostError.h>
#include <PluginInstance.h>

#include <pluginterfaces/base/iplugincompatibility.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

using namespace Steinberg;

namespace
{
// Each class ID: 0xABCDEF01, the class word, "Manu", "Zq26", every word most significant byte first.
struct ExpectedClass
{
    // Compared with the category field of every class-info query.
    const char* category;
    const char* subCategories;
    // The sixteen bytes in the order the factory reports them in its cid field.
    unsigned char classId[16];
};

// The test parameter indexes this table, so row i must describe the factory's class i.
const ExpectedClass expectedClasses[] = {
    {"Audio Module Class",
     "Fx",
     {0xAB, 0xCD, 0xEF, 0x01, 0x91, 0x82, 0xFA, 0xEB, 0x4D, 0x61, 0x6E, 0x75, 0x5A, 0x71, 0x32, 0x36}},
    {"Component Controller Class",
     "Fx",
     {0xAB, 0xCD, 0xEF, 0x01, 0x12, 0x34, 0xAB, 0xCD, 0x4D, 0x61, 0x6E, 0x75, 0x5A, 0x71, 0x32, 0x36}},
    {"Plugin Compatibility Class",
     "",
     {0xAB, 0xCD, 0xEF, 0x01, 0xC0, 0xDE, 0xF0, 0x0D, 0x4D, 0x61, 0x6E, 0x75, 0x5A, 0x71, 0x32, 0x36}},
};

// The largest int32, which every class must report as its cardinality.
constexpr int32 anyNumberOfInstances = 0x7fffffff;

// Copies the table's bytes into the ClassId type that createInstance takes.
vst3host::ClassId toClassId (const unsigned char (&bytes)[16])
{
    vst3host::ClassId id{};
    std::memcpy (id.data(), bytes, id.size());
    return id;
}

bool sameBytes (const TUID actual, const unsigned char (&expected)[16])
{
    return std::memcmp (actual, expected, 16) == 0;
}

// Fixed-size char fields need not end in a zero; strnlen stops at N, so a full field is read
// without running past it.
template <std::size_t N> std::string text (const char8 (&field)[N])
{
    return {field, strnlen (field, N)};
}

// The UTF-16 form for the Unicode class info, read by the same rule: up to the first zero or N
// units.
template <std::size_t N> std::u16string text (const char16 (&field)[N])
{
    std::u16string result;
    for (std::size_t i = 0; i < N && field[i] != 0; ++i)
        result.push_back (static_cast<char16_t> (field[i]));
    return result;
}
} // namespace

TEST (HostFactory, FactoryInfoNamesTheVendorAndOffersUnicodeClassInfo)
{
    const auto info = hosttest::bundle()->factoryInfo();

    EXPECT_EQ (text (info.vendor), "OrvantaAudio");
    EXPECT_EQ (text (info.url), "https://orvanta-audio.example");
    EXPECT_EQ (text (info.email), "support@orvanta-audio.example");
    // The whole flag word must equal this value, not merely contain one bit.
    EXPECT_EQ (info.flags, 16);
}

TEST (HostFactory, RegistersThreeClasses)
{
    EXPECT_EQ (hosttest::bundle()->classCount(), 3);
}

class HostFactoryClass : public ::testing::TestWithParam<int>
{
protected:
    const ExpectedClass& expected() const { return expectedClasses[GetParam()]; }
};

TEST_P (HostFactoryClass, ClassInfoMatchesTheRegistration)
{
    // classInfo takes the same index that selects the row in expectedClasses.
    const auto info = hosttest::bundle()->classInfo (GetParam());

    EXPECT_TRUE (sameBytes (info.cid, expected().classId));
    EXPECT_EQ (text (info.category), expected().category);
    EXPECT_EQ (text (info.name), "Tessalumen");
    EXPECT_EQ (info.cardinality, anyNumberOfInstances);
}

TEST_P (HostFactoryClass, ClassInfo2MatchesTheRegistration)
{
    const auto info = hosttest::bundle()->classInfo2 (GetParam());

    EXPECT_TRUE (sameBytes (info.cid, expected().classId));
    EXPECT_EQ (text (info.category), expected().category);
    EXPECT_EQ (text (info.subCategories), expected().subCategories);
    EXPECT_EQ (text (info.name), "Tessalumen");
    EXPECT_EQ (text (info.vendor), "OrvantaAudio");
    EXPECT_EQ (text (info.version), "1.0.0");
    EXPECT_EQ (text (info.sdkVersion), "VST 3.7.12");
    EXPECT_EQ (info.cardinality, anyNumberOfInstances);
    EXPECT_EQ (info.classFlags, 0u);
}

TEST_P (HostFactoryClass, UnicodeClassInfoMatchesTheRegistration)
{
    const auto info = hosttest::bundle()->classInfoUnicode (GetParam());

    EXPECT_TRUE (sameBytes (info.cid, expected().classId));
    EXPECT_EQ (text (info.category), expected().category);
    EXPECT_EQ (text (info.subCategories), expected().subCategories);
    EXPECT_EQ (text (info.name), u"Tessalumen");
    EXPECT_EQ (text (info.vendor), u"OrvantaAudio");
    EXPECT_EQ (text (info.version), u"1.0.0");
    EXPECT_EQ (text (info.sdkVersion), u"VST 3.7.12");
    EXPECT_EQ (info.cardinality, anyNumberOfInstances);
    EXPECT_EQ (info.classFlags, 0u);
}

// Parameters 0 to 2 cover each of the three classes that RegistersThreeClasses counts.
INSTANTIATE_TEST_SUITE_P (EachClass, HostFactoryClass, ::testing::Values (0, 1, 2));

TEST (HostFactory, CreatesEachClassByItsDocumentedId)
{
    const auto module = hosttest::bundle();

    // Each ID is requested through the interface that matches its category.
    EXPECT_NE (module->createInstance<Vst::IComponent> (toClassId (expectedClasses[0].classId)), nullptr);
    EXPECT_NE (module->createInstance<Vst::IEditController> (toClassId (expectedClasses[1].classId)),
               nullptr);
    EXPECT_NE (module->createInstance<IPluginCompatibility> (toClassId (expectedClasses[2].classId)),
               nullptr);
}

TEST (HostFactory, AnInstanceHasItsComponentAndControllerConnected)
{
    const vst3host::PluginInstance plugin (hosttest::bundle());
    // Building the instance alone must leave its component and controller connected.
    EXPECT_TRUE (plugin.areConnected());
}

TEST (HostFactory, RefusesAClassIdThatDiffersInOneByte)
{
    for (const auto& expected : expectedClasses)
    {
        auto wrongId = toClassId (expected.classId);
        // Flipping the lowest bit of the last byte gives a near-miss ID, so the factory must
        // compare all 16 bytes.
        wrongId[15] = static_cast<char> (wrongId[15] ^ 0x01);

        EXPECT_EQ (hosttest::bundle()->createInstance<FUnknown> (wrongId), nullptr) << expected.category;
    }
}

TEST (HostFactory, CompatibilityJsonIsAnEmptyArray)
{
    auto json = hosttest::bundle()->compatibilityJson();
    // Whitespace is removed, so any formatting of an empty array passes.
    std::erase_if (json, [] (char c) { return std::isspace (static_cast<unsigned char> (c)) != 0; });

    EXPECT_EQ (json, "[]");
}

TEST (HostFactory, LoadingSomethingThatIsNoBundleFails)
{
    // A path that does not exist must raise HostError.
    EXPECT_THROW (vst3host::PluginModule::load ("/nonexistent/Nothing.vst3"), vst3host::HostError);
}
