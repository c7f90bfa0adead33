/*
 * Turns one control definition into a ready Qt widget. MakeControl picks a maker by kind; the
 * maker creates the widget as a child of the form and sets what is particular to its kind, and
 * MakeControl then applies the name, font, geometry and visibility that the kinds share. Resources
 * are read and decoded along the way, and a failure there leaves as a DefinitionError through
 * Fail. Colours go through SetColour, which changes one palette role, chosen by the kind of
 * control and by whether the colour is for background or text.
 */
#include "platform/forms/control_factory.h"

#include <QFile>
#include <QScrollBar>

#include "platform/forms/button.h"
#include "platform/forms/definition_error.h"
#include "platform/forms/edit.h"
#include "platform/forms/image.h"
#include "platform/forms/jpeg_picture.h"
#include "platform/forms/label.h"
#include "platform/forms/memo.h"

namespace kvor::forms {
namespace {

[[noreturn]] void Fail(const QString& definition_path, const ControlDefinition& control,
                       const QString& what) {
    throw DefinitionError(
        (definition_path + ": control \"" + control.name + "\": " + what).toStdString());
}

QByteArray ReadResource(const QString& definition_path, const ControlDefinition& control,
                        const QString& resource) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) {
        Fail(definition_path, control,
             "resource \"" + resource + "\" does not open: " + file.errorString());
    }
    return file.readAll();
}

// Starts from the widget's current palette, so the other roles stay as they are and a background
// and a font colour can be set one after the other.
void SetColour(QWidget* widget, QPalette::ColorRole role, const ColourValue& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, Resolve(colour, palette));
    widget->setPalette(palette);
}

QWidget* MakeEdit(const ControlDefinition& control, QWidget* form) {
    // The parent owns the widget from here on and deletes it with itself, so the plain pointer
    // needs no delete.
    auto* edit = new TEdit(form);
    edit->setText(control.text);
    edit->setReadOnly(control.read_only);
    if (control.colour) {
        SetColour(edit, QPalette::Base, *control.colour);
    }
    if (control.name_follows_text) {
        edit->SetNameFollowsText();
    }
    return edit;
}

QWidget* MakeButton(const ControlDefinition& control, QWidget* form) {
    auto* button = new TButton(form);
    button->setText(control.text);
    button->setDefault(control.is_default);
    return button;
}

QWidget* MakeLabel(const ControlDefinition& control, QWidget* form) {
    auto* label = new TLabel(form);
    label->setText(control.text);
    label->setAlignment(control.alignment);
    // A label fills its background with the Window colour only with autoFillBackground on, so a
    // colour given for a transparent label has no effect.
    if (!control.transparent) {
        label->setAutoFillBackground(true);
        if (control.colour) {
            SetColour(label, QPalette::Window, *control.colour);
        }
    }
    return label;
}

QWidget* MakeImage(const ControlDefinition& control, const QString& definition_path,
                   QWidget* form) {
    // Read and decoded before the widget exists, so a failure leaves no half-made child on the
    // form.
    const QByteArray bytes = ReadResource(definition_path, control, control.picture);
    QImage picture;
    try {
        picture = DecodeJpeg(bytes);
    } catch (const PictureError& error) {
        Fail(definition_path, control,
             "picture \"" + control.picture + "\": " + QString::fromUtf8(error.what()));
    }
    auto* image = new TImage(form);
    image->SetPicture(std::move(picture));
    return image;
}

QWidget* MakeMemo(const ControlDefinition& control, const QString& definition_path, QWidget* form) {
    QStringList lines;
    // An empty name means a memo without text, and no resource is opened.
    if (!control.lines.isEmpty()) {
        lines = SplitLines(ReadResource(definition_path, control, control.lines));
    }
    auto* memo = new TMemo(form);
    memo->SetReadOnly(control.read_only);
    memo->setLineWrapMode(control.word_wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    memo->setVerticalScrollBarPolicy(control.vertical_scroll_bar ? Qt::ScrollBarAlwaysOn
                                                                 : Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(control.horizontal_scroll_bar ? Qt::ScrollBarAlwaysOn
                                                                     : Qt::ScrollBarAlwaysOff);
    if (control.colour) {
        SetColour(memo, QPalette::Base, *control.colour);
    }
    memo->SetLines(lines);
    return memo;
}

// The palette role a kind's letters are drawn in: typed text uses Text, a button's caption
// ButtonText, the rest WindowText.
QPalette::ColorRole FontColourRole(ControlKind kind) {
    switch (kind) {
        case ControlKind::kEdit:
        case ControlKind::kMemo:
            return QPalette::Text;
        case ControlKind::kButton:
            return QPalette::ButtonText;
        case ControlKind::kLabel:
        case ControlKind::kImage:
            break;
    }
    return QPalette::WindowText;
}

}  // namespace

void ApplyFont(QWidget* widget, const FontDefinition& font, QPalette::ColorRole colour_role) {
    QFont qfont(font.family);
    // The height is the character height: the em size without the internal leading (what
    // Windows calls a negative font height). QFont's pixel size is that same em size, so the
    // line (ascent + descent) comes out a little taller than the height, as on Windows.
    qfont.setPixelSize(font.height);
    qfont.setBold(font.bold);
    widget->setFont(qfont);
    // Without a colour the widget's palette stays untouched.
    if (font.colour) {
        SetColour(widget, colour_role, *font.colour);
    }
}

QWidget* MakeControl(const ControlDefinition& control, const QString& definition_path,
                     QWidget* form) {
    QWidget* widget = nullptr;
    switch (control.kind) {
        case ControlKind::kEdit:
            widget = MakeEdit(control, form);
            break;
        case ControlKind::kButton:
            widget = MakeButton(control, form);
            break;
        case ControlKind::kLabel:
            widget = MakeLabel(control, form);
            break;
        case ControlKind::kImage:
            widget = MakeImage(control, definition_path, form);
            break;
        case ControlKind::kMemo:
            widget = MakeMemo(control, definition_path, form);
            break;
    }
    widget->setObjectName(control.name);
    if (!control.accessible_name.isEmpty()) {
        widget->setAccessibleName(control.accessible_name);
    }
    // Comes before the auto-size step, because the size hint depends on the font.
    if (control.font) {
        ApplyFont(widget, *control.font, FontColourRole(control.kind));
    }
    // Set before the auto-size step, which changes only width and height: 100 by 15 at 8, 20 with
    // a hint of 62 by 13 becomes 62 by 13 at 8, 20.
    widget->setGeometry(control.geometry);
    if (control.auto_size) {
        // Sized to the text at its font, the left and top edges kept.
        widget->resize(widget->sizeHint());
    }
    // An explicit hide lasts when the form is shown later; otherwise Qt shows the child along with
    // its parent.
    widget->setHidden(!control.visible);
    return widget;
}

}  // namespace kvor::forms
