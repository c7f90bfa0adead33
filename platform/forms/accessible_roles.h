// The roles that assistive technology sees for the window layer's own widget classes.
#pragma once

namespace kvor::forms {

// Makes Qt's accessibility report a form as a window and a picture control as a graphic (as
// plain QWidgets, both would be an anonymous "client" area). Safe to call more than once.
void InstallAccessibleRoles();

}  // namespace kvor::forms
