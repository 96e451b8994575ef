// The child windows of the workspace (the main window's multiple-document
// area) and its maximised state.
//
// Two kinds of child window share the workspace: document windows (the plot,
// time-response and schematic windows), which the user sizes, maximises and
// arranges, and tool windows (the statistics window, "Standardize values",
// the dipole pickers, the user crystal-set window), which keep a fixed size.
//
// The workspace does not maximise a window because it becomes active while
// the active one is maximised (Qt's own rule): that rule maximised the
// tool windows into a frameless corner, and, restoring every maximised
// window, showed windows again that had been closed while maximised.  In its
// place the windows are shown and closed through the functions below:
// - a document window shown or activated (by a command, the WINDOW list or
//   Ctrl+Tab) while another document window is maximised takes over the
//   maximised state, as after a maximise by hand (the other one is restored
//   beneath it);
// - a tool window opens framed at its own size on top and leaves the other
//   windows as they are;
// - a window closes (hides) restored, so that no hidden window keeps a
//   maximised or minimised state that a later show would meet.
#pragma once

class QMdiArea;
class QMdiSubWindow;

namespace filter {

// Sets the workspace up for the functions below.
void setUpWorkspace(QMdiArea* workspace);

// A tool window: one of fixed size.  The window arrangements leave it where
// it is, and it never takes the maximised state.
bool isToolWindow(const QMdiSubWindow* window);

// Shows a hidden child window, as the workspace opens a window: a document
// window maximised when another document window is (or when `maximised`,
// the state it had when it closed), filling the workspace; a tool window
// normal, at its place and size.  Its client area shows again as well (a
// close box closes it with the window).  It becomes the active window, in
// front.  A window already shown is left as it is.
void showChildWindow(QMdiSubWindow* window, bool maximised = false);

// Shows the window as above, brings it to the front and makes it the active
// window; a document window already shown takes over the maximised state
// from another maximised document window too.
void activateChildWindow(QMdiSubWindow* window);

// Closes (hides) a child window, first restored when it is maximised or
// minimised.  True when it was maximised.
bool closeChildWindow(QMdiSubWindow* window);

}  // namespace filter
