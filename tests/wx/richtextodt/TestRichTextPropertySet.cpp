// The named property set: look-ups, removals, typed values (also values that do not
// convert, as a journal file may hold), comparisons, style combinations with version
// bounds, and the version texts.
#include "wbProperties.h"
#include "wbVersion.h"

#include "ZvoTestSupport.h"

#include <gtest/gtest.h>
#include <wx/variant.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using zvotest::Utf8;

std::vector<std::string> NamesOf(const wbProperties& set)
{
    std::vector<std::string> names;
    for (const wxString& name : set.GetPropertyNames())
        names.push_back(Utf8(name));
    return names;
}

TEST(RichTextPropertySet, TypedValuesAndTheirNeutralValues)
{
    wbProperties set;
    set.SetProperty("text", "12.5 mm");
    set.SetProperty("long", static_cast<wxLongLong_t>(-9000000000LL));
    set.SetProperty("double", 2.25);
    set.SetProperty("flag", true);
    set.SetProperty("number text", "42");
    set.SetProperty("true text", "true");
    set.SetProperty("double text", "0.5");
    const struct
    {
        const char* name;
        const char* text;
        bool flag;
        wxLongLong_t whole;
        double real;
    } rows[] = {
        {"text", "12.5 mm", false, 0, 12.5}, // the leading number is read as a real
        {"long", "-9000000000", false, -9000000000LL, -9000000000.0},
        {"double", "2.25", true, 2, 2.25},
        {"flag", "1", true, 1, 1.0},
        {"number text", "42", false, 42, 42.0},
        {"true text", "true", true, 0, 0.0},
        {"double text", "0.5", false, 0, 0.5},
        {"absent", "", false, 0, 0.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Utf8(set.FindPropertyValueString(row.name)), row.text);
        EXPECT_EQ(set.FindPropertyValueBool(row.name), row.flag);
        EXPECT_EQ(set.FindPropertyValueLong(row.name), row.whole);
        EXPECT_DOUBLE_EQ(set.FindPropertyValueDouble(row.name), row.real);
    }
    const wxVariant absent = set.FindPropertyValue("absent");
    EXPECT_EQ(absent.GetType(), "string");
    EXPECT_EQ(absent.GetString(), "");
    EXPECT_EQ(absent.GetName(), "");
    EXPECT_EQ(set.FindPropertyValue("double").GetDouble(), 2.25);
    EXPECT_EQ(set.FindPropertyValue("double").GetName(), "double");
}

// A variant set under a name keeps the property's name, whatever name the variant has.
TEST(RichTextPropertySet, SetKeepsPlacesAndNames)
{
    wbProperties set;
    set.SetProperty("a", "1");
    set.SetProperty("b", "2");
    set.SetProperty("a", "changed");
    set.SetProperty("b", wxVariant(7L, "other"));
    EXPECT_EQ(NamesOf(set), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(set.FindPropertyValueString("a"), "changed");
    EXPECT_EQ(set.FindPropertyValueLong("b"), 7);
    EXPECT_EQ(set.FindProperty("other"), nullptr);
    EXPECT_EQ(set.FindProperty("a")->GetDisplayName(), "a");
    wbProperty* made = set.FindOrCreateProperty("c");
    EXPECT_EQ(set.GetNth(2), made);
    EXPECT_EQ(made->GetValue().GetType(), "string");
    EXPECT_EQ(set.FindOrCreateProperty("c"), made);
}

TEST(RichTextPropertySet, FindingRemovingAndDeleting)
{
    wbProperties set;
    for (const char* name : {"a", "b", "c", "d"})
        set.SetProperty(name, name);
    set.AddProperty(new wbProperty("type", wxVariant(wxString("x"), "shown"), "", "", "", 0));
    EXPECT_EQ(set.FindPropertyByDisplayName("shown"), set.FindProperty("shown"));
    EXPECT_EQ(set.FindPropertyByDisplayName("b"), set.FindProperty("b"));
    EXPECT_EQ(set.FindPropertyByDisplayName("none"), nullptr);

    wbProperty* b = set.FindProperty("b");
    EXPECT_TRUE(set.RemoveProperty(b));
    EXPECT_FALSE(set.RemoveProperty(b));
    EXPECT_EQ(NamesOf(set), (std::vector<std::string>{"a", "c", "d", "shown"}));
    set.DeleteProperty(b); // not in the set: deleted all the same
    set.DeleteProperty(static_cast<size_t>(0));
    set.DeleteProperty(static_cast<size_t>(10));
    set.DeleteProperty(wxString("d"));
    set.DeleteProperty(wxString("missing"));
    set.DeleteProperty(static_cast<wbProperty*>(nullptr));
    EXPECT_EQ(NamesOf(set), (std::vector<std::string>{"c", "shown"}));
}

TEST(RichTextPropertySet, EqualSetsAndRecords)
{
    auto fill = [](wbProperties& set) {
        set.SetProperty("a", "1");
        set.AddProperty(new wbProperty("bool", wxVariant(true, "flag"), "t1", "window-style", "t2", 4));
    };
    wbProperties one;
    wbProperties two;
    fill(one);
    fill(two);
    EXPECT_TRUE(one == two);
    two.FindProperty("flag")->SetVersions("1.0.0", "2.0.0");
    EXPECT_TRUE(one == two) << "version bounds are not compared";
    two.FindProperty("a")->SetValue(wxVariant(1L));
    EXPECT_FALSE(one == two) << "a number is not the text 1";
    two.FindProperty("a")->SetValue("1");
    two.FindProperty("flag")->GetStrings().Add("x");
    EXPECT_FALSE(one == two);
    two.FindProperty("flag")->GetStrings().Clear();
    two.FindProperty("flag")->SetVisible(false);
    EXPECT_FALSE(one == two);
    two.FindProperty("flag")->SetVisible(true);
    EXPECT_TRUE(one == two);
    two.SetProperty("extra", "");
    EXPECT_FALSE(one == two);
    EXPECT_TRUE(wbProperty("n", "v") == wbProperty("n", "v"));
    EXPECT_FALSE(wbProperty("n", "v") == wbProperty("n", "w"));
}

TEST(RichTextPropertySet, StylesCombineByGroupValueAndVersion)
{
    wbProperties set;
    auto flag = [&set](const char* name, const char* group, wxLongLong_t bits, bool on, const char* from = "",
                       const char* to = "") {
        wbProperty* property = set.AddProperty(new wbProperty("bool", wxVariant(on, name), "", group, "", bits));
        property->SetVersions(from, to);
    };
    flag("wxBORDER", "window-style", 0x1, true);
    flag("wxHSCROLL", "window-style", 0x2, true, "2.8.0", "2.9.x");
    flag("wxVSCROLL", "window-style", 0x4, false);
    flag("wxOTHER", "other", 0x8, true);
    set.SetProperty("Custom styles", "wxMINE");
    EXPECT_EQ(set.CombineStyles("window-style", "3.0.0"), 0x3);
    EXPECT_EQ(set.CombineStyles("other", ""), 0x8);
    const struct
    {
        const char* group;
        const char* version;
        const char* combined;
    } rows[] = {
        {"window-style", "", "wxBORDER|wxHSCROLL|wxMINE"},
        {"window-style", "<Any>", "wxBORDER|wxHSCROLL|wxMINE"},
        {"window-style", "2.8.0", "wxBORDER|wxHSCROLL|wxMINE"},
        {"window-style", "2.9.0", "wxBORDER|wxHSCROLL|wxMINE"},
        {"window-style", "2.9.5", "wxBORDER|wxMINE"},
        {"window-style", "2.7.9", "wxBORDER|wxMINE"},
        {"other", "", "wxOTHER"},
        {"none", "", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Utf8(set.CombineStylesString(row.group, row.version)), row.combined)
            << row.group << " " << row.version;
    set.DeleteProperty(wxString("wxBORDER"));
    set.DeleteProperty(wxString("wxHSCROLL"));
    EXPECT_EQ(Utf8(set.CombineStylesString("window-style", "")), "wxMINE");
}

TEST(RichTextPropertySet, HiddenPropertiesGo)
{
    wbProperties set;
    for (const char* name : {"a", "b", "c"})
        set.SetProperty(name, "");
    set.RemoveHiddenProperties();
    EXPECT_EQ(NamesOf(set), (std::vector<std::string>{"a", "b", "c"}));
    set.FindProperty("b")->SetVisible(false);
    set.FindProperty("c")->SetVisible(false);
    set.RemoveHiddenProperties();
    EXPECT_EQ(NamesOf(set), (std::vector<std::string>{"a"}));
}

TEST(RichTextPropertyVersions, TextsParseIntoThreeNumbers)
{
    const struct
    {
        const char* text;
        wxLongLong_t major, minor, release;
    } rows[] = {
        {"2.8", 2, 8, 0},     {"x.9.x", 0, 9, 0},    {"3", 3, 0, 0},         {"1.2.3.4", 1, 2, 3}, {"", 0, 0, 0},
        {"10.x.7", 10, 0, 7}, {"2b.1c.9z", 2, 1, 9}, {" 4.-1.+2", 4, -1, 2}, {"a.b.c", 0, 0, 0},
    };
    for (const auto& row : rows) {
        wxLongLong_t major = -7, minor = -7, release = -7;
        wbParseVersion(row.text, major, minor, release);
        EXPECT_EQ(major, row.major) << row.text;
        EXPECT_EQ(minor, row.minor) << row.text;
        EXPECT_EQ(release, row.release) << row.text;
    }
}

TEST(RichTextPropertyVersions, VersionsCompareMajorThenMinorThenRelease)
{
    const struct
    {
        const char* first;
        const char* second;
        bool gt, ge, eq;
    } rows[] = {
        {"2.9.0", "2.8.12", true, true, false}, {"2.8.12", "2.8.12", false, true, true},
        {"2.8", "2.8.0", false, true, true},    {"2.8.1", "2.10.0", false, false, false},
        {"3", "2.99.99", true, true, false},    {"x.x.x", "0", false, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.first) + " vs " + row.second);
        EXPECT_EQ(wbVersionGt(row.first, row.second), row.gt);
        EXPECT_EQ(wbVersionGe(row.first, row.second), row.ge);
        EXPECT_EQ(wbVersionEq(row.first, row.second), row.eq);
        wxLongLong_t a[3], b[3];
        wbParseVersion(row.first, a[0], a[1], a[2]);
        wbParseVersion(row.second, b[0], b[1], b[2]);
        EXPECT_EQ(wbVersionGt(a[0], a[1], a[2], b[0], b[1], b[2]), row.gt);
        EXPECT_EQ(wbVersionGe(a[0], a[1], a[2], b[0], b[1], b[2]), row.ge);
        EXPECT_EQ(wbVersionEq(a[0], a[1], a[2], b[0], b[1], b[2]), row.eq);
    }
    EXPECT_TRUE(wbVersionAny(""));
    EXPECT_TRUE(wbVersionAny("<Any>"));
    EXPECT_FALSE(wbVersionAny("<any>"));
    EXPECT_FALSE(wbVersionAny("1.0"));
}

TEST(RichTextPropertyVersions, BoundsAreInclusiveAndOpenWhenEmpty)
{
    wbProperty property("p", "");
    const struct
    {
        const char* from;
        const char* to;
        const char* version;
        bool applies;
    } rows[] = {
        {"2.8.0", "2.9.x", "2.8.0", true},  {"2.8.0", "2.9.x", "2.9.0", true},
        {"2.8.0", "2.9.x", "2.9.5", false}, {"2.8.0", "2.9.x", "2.7.99", false},
        {"2.8.0", "2.9.x", "", true},       {"2.8.0", "2.9.x", "<Any>", true},
        {"", "1.0", "0.1", true},           {"", "1.0", "1.0.1", false},
        {"3.0", "", "9.9.9", true},         {"", "", "1.2.3", true},
    };
    for (const auto& row : rows) {
        property.SetVersions(row.from, row.to);
        EXPECT_EQ(property.IsApplicableToVersion(row.version), row.applies)
            << row.from << ".." << row.to << " " << row.version;
    }
}

} // namespace
