#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEditBuffer.h"
#include "engine/ui/TextInputField.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

TEST(TextEditBuffer, EditsKeepTheCaretOnCharacterBoundaries) {
    TextEditBuffer buffer;
    buffer.SetText("a\xC3\xA9"
                   "b"); // a é b
    EXPECT_EQ(buffer.GetCaret(), 4u);
    buffer.MoveLeft(false);
    buffer.MoveLeft(false); // over the two bytes of é at once
    EXPECT_EQ(buffer.GetCaret(), 1u);
    buffer.MoveTo(2, false); // inside é: snapped back
    EXPECT_EQ(buffer.GetCaret(), 1u);
    EXPECT_TRUE(buffer.Delete());
    EXPECT_EQ(buffer.GetText(), "ab");
    EXPECT_TRUE(buffer.Backspace());
    EXPECT_EQ(buffer.GetText(), "b");
    EXPECT_FALSE(buffer.Backspace()); // at the start
    buffer.MoveEnd(false);
    EXPECT_FALSE(buffer.Delete()); // at the end
}

TEST(TextEditBuffer, ShiftSelectsAndTypingReplacesTheSelection) {
    TextEditBuffer buffer;
    buffer.SetText("/data/in");
    buffer.MoveHome(true);
    EXPECT_EQ(buffer.GetSelectedText(), "/data/in");
    buffer.MoveRight(false); // collapses to the selection's end
    EXPECT_FALSE(buffer.HasSelection());
    EXPECT_EQ(buffer.GetCaret(), 8u);
    buffer.MoveLeft(true);
    buffer.MoveLeft(true);
    EXPECT_EQ(buffer.GetSelectedText(), "in");
    EXPECT_TRUE(buffer.Insert("out"));
    EXPECT_EQ(buffer.GetText(), "/data/out");
    buffer.SelectAll();
    EXPECT_TRUE(buffer.Backspace());
    EXPECT_EQ(buffer.GetText(), "");
}

TEST(TextEditBuffer, PastedTextBecomesOneCleanLineWithinTheLimit) {
    struct Case {
        std::string pasted;
        std::string kept;
    };
    const Case cases[] = {
        {"one\ntwo", "one two"},
        {"one\r\ntwo\tthree", "one two three"},
        {std::string("bell\x07"
                     "x\x7F",
                     6),
         "bellx"},
        {"bad \xFF\xC0\x80 utf8", "bad  utf8"}, // broken and overlong sequences dropped
        {"\xED\xA0\x80surrogate", "surrogate"}, // a lone surrogate is no text
        {"caf\xC3\xA9 \xF0\x9F\x8E\xA8", "caf\xC3\xA9 \xF0\x9F\x8E\xA8"}, // é and an emoji kept whole
    };
    for (const Case& c : cases) {
        TextEditBuffer buffer;
        buffer.Insert(c.pasted);
        EXPECT_EQ(buffer.GetText(), c.kept) << c.pasted;
    }
    TextEditBuffer limited;
    limited.characterLimit = 4;
    limited.Insert("ab\xC3\xA9"
                   "cd");
    EXPECT_EQ(limited.GetText(), "ab\xC3\xA9"
                                 "c");
    EXPECT_FALSE(limited.Insert("x"));
}

class TextInputFieldTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        GameObject* object = AddRect(canvasObject, "Field", {0, 0}, {600, 100});
        object->AddComponent<Image>();
        field = object->AddComponent<TextInputField>();
        field->textComponent = UiBuild::AddText(object, "Text", {}, "", 32, TextAnchor::MiddleLeft);
        field->caret = UiBuild::AddImage(object, "Caret", {});
        field->selection = UiBuild::AddImage(object, "Selection", {});
        field->getClipboardText = [this] { return clipboard; };
        field->setClipboardText = [this](const std::string& text) { clipboard = text; };
        field->onValueChanged.AddListener([this](const std::string&) { ++changes; });
        field->onSubmit.AddListener([this](const std::string& text) { submitted = text; });
        AddRect(canvasObject, "Elsewhere", {0, 600}, {600, 100})->AddComponent<Image>();
        engine.RunFrame();
    }
    void Press(KeyCode key, bool control = false, bool shift = false) {
        Input::ClearKeys();
        Input::PressKey(key, control, shift);
        engine.RunFrame();
        Input::ClearKeys();
    }
    void Type(const std::string& text) {
        Input::ClearKeys();
        Input::TypeText(text);
        engine.RunFrame();
        Input::ClearKeys();
    }
    void Tap(Vector2 at) {
        events.InjectPointerDown(0, at);
        events.InjectPointerUp(0, at);
        engine.RunFrame();
    }

    TextInputField* field = nullptr;
    std::string clipboard;
    std::string submitted;
    int changes = 0;
};

TEST_F(TextInputFieldTest, TakesKeysOnlyWhileFocusedAndLetsGoOnAPressElsewhere) {
    Type("ignored");
    EXPECT_EQ(field->GetText(), "");
    Tap({540, 960});
    ASSERT_TRUE(field->IsFocused());
    Type("/tmp/out");
    Press(KeyCode::Backspace);
    Press(KeyCode::Return);
    EXPECT_EQ(field->GetText(), "/tmp/ou");
    EXPECT_EQ(submitted, "/tmp/ou");
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(field->caret->gameObject()->activeSelf());

    Press(KeyCode::Home, false, true);
    EXPECT_EQ(field->GetBuffer().GetSelectedText(), "/tmp/ou");
    EXPECT_TRUE(field->selection->gameObject()->activeSelf());
    EXPECT_FALSE(field->caret->gameObject()->activeSelf());

    Tap({540, 360}); // the other object
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(field->caret->gameObject()->activeSelf());
    Type("x");
    EXPECT_EQ(field->GetText(), "/tmp/ou");
}

TEST_F(TextInputFieldTest, CopyCutAndPasteGoThroughTheClipboard) {
    Tap({540, 960});
    Type("abc");
    Press(KeyCode::A, true);
    Press(KeyCode::C, true);
    EXPECT_EQ(clipboard, "abc");
    Press(KeyCode::A); // without Ctrl: nothing (typed letters come as text)
    EXPECT_TRUE(field->GetBuffer().HasSelection());
    Press(KeyCode::X, true);
    EXPECT_EQ(field->GetText(), "");
    clipboard = "/home/artist/paint\nexport";
    Press(KeyCode::V, true);
    EXPECT_EQ(field->GetText(), "/home/artist/paint export");
}

TEST_F(TextInputFieldTest, ATapPutsTheCaretAtTheNearestCharacter) {
    field->SetText("wwwwwwww");
    // The field's left edge is at x 240 in the 1080-wide screen, the text starts after the padding.
    const float start = 240 + field->padding;
    Tap({start + field->OffsetOf(3) + 2, 960});
    EXPECT_EQ(field->GetBuffer().GetCaret(), 3u);
    Tap({830, 960}); // past the text's end, still inside the field
    EXPECT_EQ(field->GetBuffer().GetCaret(), 8u);
    Tap({241, 960});
    EXPECT_EQ(field->GetBuffer().GetCaret(), 0u);
    EXPECT_EQ(field->PositionAt(field->OffsetOf(5) + 1), 5u);
}

} // namespace
