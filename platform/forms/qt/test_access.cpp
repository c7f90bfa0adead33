#include "platform/forms/qt/test_access.h"

#include "platform/forms/backend_access.h"

namespace kvor::forms::qt {
namespace {

template <class Child>
Child* ChildOf(const TControl* control) {
    auto* child = Widget(&control->Owner())
                      ->findChild<Child*>(QString::fromStdString(control->Name()),
                                          Qt::FindDirectChildrenOnly);
    Q_ASSERT(child != nullptr);
    return child;
}

}  // namespace

FormWindow* Widget(const TForm* form) {
    return &dynamic_cast<FormWindow&>(BackendAccess::Of(*form));
}

EditWidget* Widget(const TEdit* edit) {
    return ChildOf<EditWidget>(edit);
}

ButtonWidget* Widget(const TButton* button) {
    return ChildOf<ButtonWidget>(button);
}

LabelWidget* Widget(const TLabel* label) {
    return ChildOf<LabelWidget>(label);
}

ImageWidget* Widget(const TImage* image) {
    return ChildOf<ImageWidget>(image);
}

MemoWidget* Widget(const TMemo* memo) {
    return ChildOf<MemoWidget>(memo);
}

}  // namespace kvor::forms::qt
