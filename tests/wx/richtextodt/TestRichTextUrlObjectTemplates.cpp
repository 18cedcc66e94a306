// Special objects turned back into URLs, their link targets and numbers, the property
// records they keep, and templates: applied, found by name, copied, and inserted as
// pictures into a control or a paragraph.
#include "OdtTestSupport.h"
#include "wbProperties.h"
#include "wbPropertyCategory.h"
#include "wxRichTextUrlObject.h"
#include "wxRichTextUrlObjectTemplate.h"
#include "wxRichTextUrlObjectTemplates.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/richtext/richtextctrl.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using zvotest::Utf8;

using Entries = std::vector<std::pair<std::string, std::string>>;

Entries EntriesOf(const wbProperties& properties)
{
    Entries entries;
    for (size_t i = 0; i < properties.GetCount(); ++i)
        entries.emplace_back(Utf8(properties.GetNth(i)->GetName()),
                             Utf8(properties.GetNth(i)->GetValue().MakeString()));
    return entries;
}

TEST(RichTextSpecialObjectURL, PropertiesBecomeAURLThatParsesBackToThem)
{
    const struct
    {
        Entries entries;
        const char* url;
    } rows[] = {
        {{}, "object:"},
        {{{"type", "marker"}}, "object:type='marker'"},
        {{{"URL", "it's \\ here"}, {"type", "q"}}, "object:URL='it\\'s \\\\ here';type='q'"},
        {{{"a", "x=1; y='2'"}, {"b", ""}}, "object:a='x=1; y=\\'2\\'';b=''"},
        {{{"end", "\\"}}, "object:end='\\\\'"},
        {{{"u", "\xc3\xa4 \xe2\x82\xac"}}, "object:u='\xc3\xa4 \xe2\x82\xac'"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.url);
        wxRichTextSpecialObject object("object:");
        for (const auto& entry : row.entries)
            object.GetProperties().SetProperty(wxString::FromUTF8(entry.first), wxString::FromUTF8(entry.second));
        const wxString url = object.CreateURL();
        EXPECT_EQ(Utf8(url), row.url);
        const wxRichTextSpecialObject back(url);
        EXPECT_TRUE(back.IsValid());
        EXPECT_EQ(EntriesOf(back.GetProperties()), row.entries);
    }
}

TEST(RichTextSpecialObjectURL, AnObjectWithATypeButNoTypePropertyGetsOne)
{
    wxRichTextSpecialObject object("object:URL='u'");
    object.SetType("marker");
    EXPECT_EQ(Utf8(object.CreateURL()), "object:URL='u';type='marker'");
    EXPECT_EQ(object.GetProperties().GetCount(), 2u) << "the object itself gains the property";
    // A type property of its own wins over the type text.
    wxRichTextSpecialObject typed("object:type='a'");
    typed.SetType("b");
    EXPECT_EQ(Utf8(typed.CreateURL()), "object:type='a'");
}

TEST(RichTextSpecialObjectURL, SettingTheLinkTargetKeepsTheObject)
{
    const struct
    {
        const char* url;
        const char* target;
        const char* result;
    } rows[] = {
        {"http://old.example/", "http://new.example/", "http://new.example/"},
        {"", "bookmark:a", "bookmark:a"},
        {"object:type='m'", "http://a/?x=1&y=2", "object:type='m';URL='http://a/?x=1&y=2'"},
        {"object:URL='old';type='m'", "it's", "object:URL='it\\'s';type='m'"},
        {"object:", "", "object:URL=''"},
        {"object:URL='first';bad.name", "t", "object:URL='t';bad=''"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.url);
        const wxString result = wxRichTextSpecialObject::SetActualURL(row.url, row.target);
        EXPECT_EQ(Utf8(result), row.result);
        EXPECT_EQ(Utf8(wxRichTextSpecialObject::GetActualURL(result)), row.target);
    }
}

TEST(RichTextSpecialObjectURL, NumbersAreStoredAsDecimalTextAndReadByTheirLeadingDigits)
{
    wxRichTextSpecialObject object("object:a='  17abc';b='abc';c='';d='+5';e='-3x';f='0x1F'");
    const struct
    {
        const char* name;
        long value;
    } rows[] = {{"a", 17}, {"b", 0}, {"c", 0}, {"d", 5}, {"e", -3}, {"f", 0}, {"absent", 0}};
    for (const auto& row : rows)
        EXPECT_EQ(object.GetPropertyLong(row.name), row.value) << row.name;
    object.SetProperty("n", -42L);
    object.SetProperty("a", 2147483648L);
    EXPECT_EQ(Utf8(object.GetProperties().FindPropertyValueString("n")), "-42");
    EXPECT_EQ(object.GetPropertyLong("a"), 2147483648L);
    EXPECT_EQ(object.GetProperties().GetNth(0)->GetName(), "a") << "an existing property keeps its place";
}

TEST(RichTextSpecialObjectURL, ACopyIsIndependentOfItsOriginal)
{
    wxRichTextSpecialObject original("object:type='m';URL='u';bad.x");
    ASSERT_FALSE(original.IsValid());
    wxRichTextSpecialObject copy(original);
    EXPECT_FALSE(copy.IsValid());
    EXPECT_EQ(copy.GetURL(), original.GetURL());
    EXPECT_EQ(copy.GetType(), "m");
    EXPECT_EQ(EntriesOf(copy.GetProperties()), EntriesOf(original.GetProperties()));
    copy.GetProperties().SetProperty("URL", "changed");
    EXPECT_EQ(original.GetProperties().FindPropertyValueString("URL"), "u");
    wxRichTextSpecialObject assigned("object:z='1'");
    assigned = original;
    EXPECT_EQ(EntriesOf(assigned.GetProperties()), EntriesOf(original.GetProperties())) << "emptied first";
}

// The records: the full constructor's argument order, the current category, and what a
// copy leaves out.
TEST(RichTextPropertyRecords, TheFullRecordAndItsCopy)
{
    wbPropertyCategory::sm_category = "Layout";
    wbProperty full("string", wxVariant(wxString("red"), "colour"), "first", "group", "second", 6);
    wbPropertyCategory::sm_category.clear();
    EXPECT_EQ(full.GetName(), "colour");
    EXPECT_EQ(full.GetValue().GetString(), "red");
    EXPECT_EQ(full.GetType(), "string");
    EXPECT_EQ(full.GetText1(), "first");
    EXPECT_EQ(full.GetStyleGroup(), "group");
    EXPECT_EQ(full.GetText2(), "second");
    EXPECT_EQ(full.GetStyleBits(), 6);
    EXPECT_EQ(full.GetCategory(), "Layout");
    EXPECT_EQ(full.GetDisplayName(), "colour");
    EXPECT_TRUE(full.IsVisible());
    full.GetStrings().Add("one");
    full.SetVersions("2.8.0", "2.9.x");

    const wbProperty copy(full);
    EXPECT_EQ(copy.GetName(), "colour");
    EXPECT_EQ(copy.GetValue().GetString(), "red");
    EXPECT_EQ(copy.GetType(), "string");
    EXPECT_EQ(copy.GetText1(), "first");
    EXPECT_EQ(copy.GetText2(), "second");
    EXPECT_EQ(copy.GetStyleGroup(), "group");
    EXPECT_EQ(copy.GetStyleBits(), 6);
    EXPECT_EQ(copy.GetCategory(), "Layout");
    EXPECT_EQ(zvotest::Names(copy.GetStrings()), (std::vector<wxString>{"one"}));
    EXPECT_EQ(copy.GetMinVersion(), "") << "the version bounds are not copied";
    EXPECT_EQ(copy.GetMaxVersion(), "");

    const wbProperty plain("size", "12");
    EXPECT_EQ(plain.GetCategory(), "") << "the text record takes no category";
    EXPECT_EQ(plain.GetType(), "");
}

TEST(RichTextPropertyRecords, AddingANameTheSetHoldsKeepsTheOldValueAtTheNewPlace)
{
    const struct
    {
        const char* added;
        const char* after;
        Entries expected;
    } rows[] = {
        {"b", "", {{"a", "1"}, {"c", "3"}, {"b", "2"}}},
        {"b", "a", {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
        {"a", "c", {{"b", "2"}, {"c", "3"}, {"a", "1"}}},
        {"b", "b", {{"a", "1"}, {"c", "3"}, {"b", "2"}}},
        {"b", "missing", {{"a", "1"}, {"c", "3"}, {"b", "2"}}},
        {"d", "a", {{"a", "1"}, {"d", "new"}, {"b", "2"}, {"c", "3"}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.added) + " after " + row.after);
        wbProperties set;
        set.SetProperty("a", "1");
        set.SetProperty("b", "2");
        set.SetProperty("c", "3");
        auto* added = new wbProperty(row.added, "new");
        EXPECT_EQ(set.AddProperty(added, row.after), added);
        EXPECT_EQ(EntriesOf(set), row.expected);
    }
}

TEST(RichTextPropertyRecords, CopyAppendsCopiesAndSetKeepsPlaces)
{
    wbProperties source;
    source.SetProperty("x", "1");
    source.SetProperty("y", "2");
    wbProperties target;
    target.SetProperty("y", "old");
    target.SetProperty("z", "3");
    target.Copy(source);
    EXPECT_EQ(EntriesOf(target), (Entries{{"z", "3"}, {"x", "1"}, {"y", "old"}}));
    source.SetProperty("x", "changed");
    EXPECT_EQ(target.FindPropertyValueString("x"), "1") << "copies, not shared records";
    EXPECT_EQ(target.GetNth(3), nullptr);
    target.Clear();
    EXPECT_EQ(target.GetCount(), 0u);
}

// A template of the tests: a marker with a link and a colour; it records the objects it
// is asked to edit.
class MarkerTemplate : public wxRichTextSpecialObjectTemplate
{
public:
    explicit MarkerTemplate(const wxString& name = "marker")
    {
        SetName(name);
        SetTexts("one", "two");
        AddProperty("URL", "", "string");
        AddProperty("colour", "red", "colour");
    }
    wxRichTextSpecialObjectTemplate* Clone() const override
    {
        auto* clone = new MarkerTemplate(GetName());
        clone->Copy(*this);
        return clone;
    }
    bool ReservedOperation1() override { return false; }
    bool ReservedOperation2() override { return false; }
    bool EditObject(wxRichTextCtrl*, const wxString& url, const wxRichTextRange& range) override
    {
        edits.emplace_back(url, range);
        return true;
    }

    std::vector<std::pair<wxString, wxRichTextRange>> edits;
};

wxBitmap SolidBitmap()
{
    return wxBitmap(zvotest::SolidPicture(6, 4, 250));
}

TEST(RichTextSpecialObjectTemplate, ApplyingATemplateKeepsTheObjectsValues)
{
    MarkerTemplate marker;
    wxRichTextSpecialObject object("object:colour='blue';size='3'");
    EXPECT_TRUE(object.ApplyTemplate(&marker));
    EXPECT_EQ(EntriesOf(object.GetProperties()), (Entries{{"colour", "blue"}, {"size", "3"}, {"URL", ""}}));
    EXPECT_EQ(object.GetProperties().FindProperty("colour")->GetType(), "colour")
        << "the record takes the template's fields";
    EXPECT_EQ(object.GetType(), "marker");
    EXPECT_EQ(object.GetText1(), "one");
    EXPECT_EQ(object.GetText2(), "two");
    EXPECT_EQ(object.GetTemplate(), &marker);
    EXPECT_TRUE(object.IsValid());
    EXPECT_EQ(Utf8(object.CreateURL()), "object:colour='blue';size='3';URL='';type='marker'");

    // A template property added again replaces the record and keeps the value it had.
    marker.GetProperties().FindProperty("colour")->SetValue("green");
    wbProperty* again = marker.AddProperty("colour", "black", "paint");
    EXPECT_EQ(again->GetValue().GetString(), "green");
    EXPECT_EQ(again->GetType(), "paint");
    EXPECT_EQ(EntriesOf(marker.GetProperties()), (Entries{{"URL", ""}, {"colour", "green"}}));
}

TEST(RichTextSpecialObjectTemplate, TemplatesAreFoundByTheirExactName)
{
    wxRichTextSpecialObjectTemplates templates;
    templates.Add(new MarkerTemplate("marker"));
    templates.Add(new MarkerTemplate("note"));
    const struct
    {
        const char* url;
        const char* name;
        bool applied;
        bool valid;
        const char* type;
    } rows[] = {
        {"object:", "", false, true, ""},
        {"object:type='note'", "", true, true, "note"},
        {"object:type='other'", "", false, false, "other"},
        {"object:type='other'", "marker", true, true, "marker"},
        {"object:", "Marker", false, false, "Marker"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.url) + " / " + row.name);
        wxRichTextSpecialObject object(row.url);
        EXPECT_EQ(object.FindAndApplyTemplate(templates, row.name), row.applied);
        EXPECT_EQ(object.IsValid(), row.valid);
        EXPECT_EQ(Utf8(object.GetType()), row.type);
        EXPECT_EQ(object.GetTemplate(), row.applied ? templates.FindObjectTemplate(row.type) : nullptr);
    }
    EXPECT_EQ(templates.FindObjectTemplate("MARKER"), nullptr);
}

TEST(RichTextSpecialObjectTemplate, ACopiedListHoldsClonesOfItsOwn)
{
    wxRichTextSpecialObjectTemplates source;
    source.Add(new MarkerTemplate("marker"));
    source.Add(new MarkerTemplate("note"));
    wxRichTextSpecialObjectTemplates copy;
    copy.Add(new MarkerTemplate("gone"));
    copy.Copy(source);
    ASSERT_EQ(copy.GetCount(), 2u);
    EXPECT_EQ(copy.FindObjectTemplate("gone"), nullptr);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NE(copy.Item(i), source.Item(i));
        EXPECT_EQ(copy.Item(i)->GetName(), source.Item(i)->GetName());
        EXPECT_EQ(EntriesOf(copy.Item(i)->GetProperties()), EntriesOf(source.Item(i)->GetProperties()));
    }
    copy.Clear();
    EXPECT_EQ(copy.GetCount(), 0u);
    EXPECT_EQ(copy.Item(0), nullptr);
}

class RichTextSpecialObjectInControl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Objects");
        control = new wxRichTextCtrl(frame, wxID_ANY);
        control->WriteText("Heart rate ");
        wxRichTextAttr link;
        link.SetURL("object:type='marker';URL='http://a/'");
        control->BeginStyle(link);
        control->WriteText("here");
        control->EndStyle();
        wxRichTextAttr other;
        other.SetURL("object:type='note'");
        control->BeginStyle(other);
        control->WriteText("there");
        control->EndStyle();
    }
    void TearDown() override { frame->Destroy(); }

    // The URL of the picture at a position, or "(none)".
    std::string PictureURL(long position) const
    {
        wxRichTextObject* object = control->GetBuffer().GetLeafObjectAtPosition(position);
        auto* picture = wxDynamicCast(object, wxRichTextImage);
        return picture ? Utf8(picture->GetAttributes().GetURL()) : "(none)";
    }

    wxFrame* frame = nullptr;
    wxRichTextCtrl* control = nullptr;
};

TEST_F(RichTextSpecialObjectInControl, InsertObjectHandsTheTemplateTheObjectThatStandsThere)
{
    wxRichTextSpecialObjectTemplates templates;
    auto* marker = new MarkerTemplate("marker");
    templates.Add(marker);
    const struct
    {
        const char* what;
        long from;
        long to; // -1: no selection, the caret at from
        const char* url;
    } rows[] = {
        {"the caret in plain text", 3, -1, ""},
        {"the caret on an object of the template", 12, -1, "object:type='marker';URL='http://a/'"},
        {"a selection over the object", 11, 15, "object:type='marker';URL='http://a/'"},
        {"an object of another template", 16, -1, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        marker->edits.clear();
        control->SelectNone();
        if (row.to < 0)
            control->SetInsertionPoint(row.from);
        else
            control->SetSelection(row.from, row.to);
        EXPECT_TRUE(templates.InsertObject(control, "marker"));
        ASSERT_EQ(marker->edits.size(), 1u);
        EXPECT_EQ(Utf8(marker->edits[0].first), row.url);
        const wxRichTextRange expected =
            row.to < 0 ? wxRichTextRange(row.from, row.from) : control->GetSelectionRange();
        EXPECT_EQ(marker->edits[0].second, expected);
    }
    EXPECT_FALSE(templates.InsertObject(control, "unknown"));
}

TEST_F(RichTextSpecialObjectInControl, ThePictureOfATemplateGoesInWithTheObjectsURL)
{
    MarkerTemplate marker;
    wxRichTextSpecialObject object("object:URL='http://b/'");
    ASSERT_TRUE(object.ApplyTemplate(&marker));
    const wxString before = control->GetValue();
    const long end = control->GetLastPosition();

    EXPECT_FALSE(marker.InsertImage(control, wxRICHTEXT_NONE, object)) << "the null range";
    EXPECT_FALSE(marker.InsertImage(control, wxRichTextRange(2, 2), object)) << "no picture";
    marker.SetBitmap(SolidBitmap());
    wxRichTextSpecialObject invalid("object:bad.name");
    EXPECT_FALSE(marker.InsertImage(control, wxRichTextRange(2, 2), invalid));
    EXPECT_EQ(control->GetValue(), before) << "refusals change nothing";

    control->SetSelection(0, 4);
    ASSERT_TRUE(marker.InsertImage(control, wxRichTextRange(2, 2), object));
    EXPECT_FALSE(control->HasSelection());
    EXPECT_EQ(PictureURL(2), "object:URL='http://b/';colour='red';type='marker'");
    EXPECT_EQ(control->GetLastPosition(), end + 1);
    EXPECT_EQ(PictureURL(1), "(none)");
    wxRichTextAttr after;
    ASSERT_TRUE(control->GetStyle(3, after));
    EXPECT_FALSE(after.HasURL()) << "only the picture carries the URL";
}

TEST_F(RichTextSpecialObjectInControl, PicturesAreAppendedOrInsertedIntoAParagraph)
{
    MarkerTemplate marker;
    marker.SetBitmap(SolidBitmap());
    wxRichTextSpecialObject object("object:type='marker'");
    wxRichTextBuffer buffer;
    wxRichTextParagraph* paragraph = zvotest::AppendParagraph(buffer, {"first", "second"});
    wxRichTextObject* second = paragraph->GetChildren().Item(1)->GetData();

    ASSERT_TRUE(marker.AppendImage(paragraph, object));
    ASSERT_TRUE(marker.InsertImage(paragraph, object, second));
    ASSERT_EQ(paragraph->GetChildCount(), 4u);
    for (size_t index : {1u, 3u}) {
        auto* picture = wxDynamicCast(paragraph->GetChildren().Item(index)->GetData(), wxRichTextImage);
        ASSERT_NE(picture, nullptr) << index;
        EXPECT_EQ(Utf8(picture->GetAttributes().GetURL()), "object:type='marker'");
        EXPECT_EQ(picture->GetAttributes().GetFlags(), wxTEXT_ATTR_URL) << "the URL and nothing else";
        EXPECT_EQ(picture->GetParent(), paragraph);
        EXPECT_EQ(picture->GetImageBlock().GetImageType(), wxBITMAP_TYPE_PNG);
    }

    wxRichTextSpecialObject invalid("object:a;;");
    EXPECT_FALSE(marker.AppendImage(paragraph, invalid));
    marker.SetBitmap(wxBitmap());
    EXPECT_FALSE(marker.InsertImage(paragraph, object, second));
    EXPECT_EQ(paragraph->GetChildCount(), 4u);
}

} // namespace
