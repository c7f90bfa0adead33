// The roles that assistive technology sees for the window layer's own widget classes.
#pragma once

namespace kvor::forms::qt {

// Makes Qt's accessibility report a form as a window and a picture control as a graphic (as
// plain QWidgets, both would be an anonymous "client" area). Called once, by the application
// backend.
void InstallAccessibleRoles();

}  // namespace kvor::forms::qt
