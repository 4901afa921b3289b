#pragma once
#include <memory>
#include <string>

#include "platform/Node.h"

namespace platform {

class TextField;

// What a screen hears of its single-line text field. Every notification arrives on the
// frame thread (the keyboard's own thread hands them over through the scheduler).
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual void editBoxEditingDidBegin(TextField* field) = 0;
    virtual void editBoxEditingDidEnd(TextField* field) = 0;
    virtual void editBoxTextChanged(TextField* field, const std::string& text) = 0;
    virtual void editBoxReturn(TextField* field) = 0;
};

// The engine's single-line text field, headless: a scene node that keeps what a screen set
// (size, background image, placeholder, colours, limits, keyboard kinds) and its text. There
// is no keyboard here; a host or a test types through the input calls below, which behave as
// the device's keyboard does (limit in UTF-8 characters, notifications through the scheduler).
class TextField : public Node {
public:
    enum class ReturnType { Default, Done };
    enum class InputMode { Any, SingleLine };
    enum class InputFlag { Sensitive, InitialCapsWord, Password };

    // The background is stretched as a nine-slice image over the size.
    static std::shared_ptr<TextField> create(const Size& size, const std::string& backgroundImage);

    void setDelegate(TextFieldDelegate* delegate) { m_delegate = delegate; }
    TextFieldDelegate* getDelegate() const { return m_delegate; }
    const std::string& getBackgroundImage() const { return m_background; }

    // Cut to the maximum length when one is set.
    void setText(const std::string& text);
    const std::string& getText() const { return m_text; }
    void setPlaceHolder(const std::string& text) { m_placeHolder = text; }
    const std::string& getPlaceHolder() const { return m_placeHolder; }
    // In UTF-8 characters; 0 = no limit.
    void setMaxLength(int length) { m_maxLength = length < 0 ? 0 : length; }
    int getMaxLength() const { return m_maxLength; }
    void setFontSize(float size) { m_fontSize = size; }
    float getFontSize() const { return m_fontSize; }
    void setPlaceholderFontSize(float size) { m_placeholderFontSize = size; }
    float getPlaceholderFontSize() const { return m_placeholderFontSize; }
    void setFontColor(const Color3B& c) { m_fontColor = c; }
    const Color3B& getFontColor() const { return m_fontColor; }
    void setPlaceholderFontColor(const Color3B& c) { m_placeholderColor = c; }
    const Color3B& getPlaceholderFontColor() const { return m_placeholderColor; }
    void setReturnType(ReturnType t) { m_returnType = t; }
    ReturnType getReturnType() const { return m_returnType; }
    void setInputMode(InputMode m) { m_inputMode = m; }
    InputMode getInputMode() const { return m_inputMode; }
    void setInputFlag(InputFlag f) { m_inputFlag = f; }
    InputFlag getInputFlag() const { return m_inputFlag; }

    // Opens the keyboard as a tap on the field would: editing began.
    void touchDownAction();
    bool isEditing() const { return m_editing; }

    // The keyboard: typing replaces the whole text (cut to the limit) and reports the change;
    // return reports return and then the end of editing; close ends editing. Callable from any
    // thread: the text changes and the notifications run on the frame thread.
    void keyboardType(const std::string& text);
    void keyboardReturn();
    void keyboardClose();

private:
    TextField() = default;
    void notify(int kind, std::string text);

    TextFieldDelegate* m_delegate = nullptr;
    std::string m_background;
    std::string m_text;
    std::string m_placeHolder;
    int m_maxLength = 0;
    float m_fontSize = 20;
    float m_placeholderFontSize = 20;
    Color3B m_fontColor;
    Color3B m_placeholderColor;
    ReturnType m_returnType = ReturnType::Default;
    InputMode m_inputMode = InputMode::Any;
    InputFlag m_inputFlag = InputFlag::Sensitive;
    bool m_editing = false;
    // Notifications already queued reach only a field that still lives.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

public:
    ~TextField() override { *m_alive = false; }
};

}  // namespace platform
