/*
 * Turns keyboard input into queued notifications. Each input call goes through notify(), which
 * runs on the frame thread, where the text and editing state change before the delegate is told.
 */
#include "platform/TextField.h"

#include "platform/Scheduler.h"

namespace platform {

namespace {

// The text cut after max UTF-8 characters (0 = whole); a continuation byte never starts one.
std::string cutToCharacters(const std::string& text, int max) {
    if (max <= 0) return text;
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // With max 2, "aéb" is the bytes 61 C3 A9 62: A9 is skipped as a continuation, and the cut
        // falls before 62, leaving "aé".
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (count == max) return text.substr(0, i);
        ++count;
    }
    return text;
}

enum TextFieldKind { kBegan, kEnded, kChanged, kReturn };

}  // namespace

std::shared_ptr<TextField> TextField::create(const Size& size, const std::string& backgroundImage) {
    std::shared_ptr<TextField> field(new TextField());
    field->setContentSize(size);
    field->m_background = backgroundImage;
    return field;
}

// The limit applies only here; setting a shorter one later leaves the stored text uncut until the
// next call.
void TextField::setText(const std::string& text) { m_text = cutToCharacters(text, m_maxLength); }

void TextField::touchDownAction() { notify(kBegan, {}); }

void TextField::keyboardType(const std::string& text) { notify(kChanged, text); }

void TextField::keyboardReturn() {
    notify(kReturn, {});
    notify(kEnded, {});
}

void TextField::keyboardClose() { notify(kEnded, {}); }

void TextField::notify(int kind, std::string text) {
    // The task holds its own share of the flag, so it can be read after the field is gone.
    std::shared_ptr<bool> alive = m_alive;
    Scheduler::getInstance()->performFunctionInFrameThread([this, alive, kind, text = std::move(text)] {
        if (!*alive) return;
        switch (kind) {
            case kBegan:
                // A second tap while editing is not reported again.
                if (m_editing) return;
                m_editing = true;
                if (m_delegate) m_delegate->editBoxEditingDidBegin(this);
                break;
            case kChanged:
                setText(text);
                // Passes the stored text, already cut, not what was typed.
                if (m_delegate) m_delegate->editBoxTextChanged(this, m_text);
                break;
            case kReturn:
                if (m_delegate) m_delegate->editBoxReturn(this);
                break;
            case kEnded:
                // A close after a return finds editing over, so the end is reported once.
                if (!m_editing) return;
                m_editing = false;
                if (m_delegate) m_delegate->editBoxEditingDidEnd(this);
                break;
        }
    });
}

}  // namespace platform
