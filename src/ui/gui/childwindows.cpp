#include "ui/gui/childwindows.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace filter {

namespace {

// The shown document window other than `window` that is maximised, if any.
QMdiSubWindow* otherMaximisedDocument(const QMdiSubWindow* window) {
    QMdiArea* workspace = window->mdiArea();
    if (!workspace) return nullptr;
    for (QMdiSubWindow* w : workspace->subWindowList())
        if (w != window && w->isVisible() && w->isMaximized() && !isToolWindow(w)) return w;
    return nullptr;
}

// `window` takes the maximised state: the maximised document window is
// restored beneath it.
void takeMaximisedState(QMdiSubWindow* window, QMdiSubWindow* maximised) {
    if (maximised) maximised->showNormal();
    window->showMaximized();
}

}  // namespace

void setUpWorkspace(QMdiArea* workspace) {
    workspace->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
    // A document window the user goes to while another is maximised (with
    // Ctrl+Tab, or the one the workspace activates when the maximised one
    // closes) takes over the maximised state, as the workspace's own rule
    // gave it; only shown document windows take part.
    QObject::connect(workspace, &QMdiArea::subWindowActivated, workspace, [](QMdiSubWindow* window) {
        if (!window || !window->isVisible() || isToolWindow(window) || window->isMaximized()) return;
        if (QMdiSubWindow* other = otherMaximisedDocument(window)) takeMaximisedState(window, other);
    });
}

bool isToolWindow(const QMdiSubWindow* window) {
    return window->minimumSize() == window->maximumSize();
}

void showChildWindow(QMdiSubWindow* window, bool maximised) {
    if (!window || window->isVisible()) return;
    const bool document = !isToolWindow(window);
    QMdiSubWindow* other = document ? otherMaximisedDocument(window) : nullptr;
    // A window that closed restored shows at the place its owner gave it.
    // (A change of state would show it at once, elsewhere.)
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) {
        const QRect placed = window->geometry();
        window->showNormal();
        if (document) window->setGeometry(placed);
    }
    window->show();
    if (QWidget* client = window->widget(); client && client->isHidden()) client->show();
    if (document && (other || maximised)) takeMaximisedState(window, other);
    window->raise();
    if (QMdiArea* workspace = window->mdiArea()) workspace->setActiveSubWindow(window);
}

void activateChildWindow(QMdiSubWindow* window) {
    if (!window) return;
    if (window->isVisible()) {
        if (!isToolWindow(window) && !window->isMaximized())
            if (QMdiSubWindow* other = otherMaximisedDocument(window))
                takeMaximisedState(window, other);
    } else {
        showChildWindow(window);
    }
    window->raise();
    if (QMdiArea* workspace = window->mdiArea()) workspace->setActiveSubWindow(window);
}

bool closeChildWindow(QMdiSubWindow* window) {
    if (!window) return false;
    const bool maximised = window->isMaximized();
    if (window->isVisible() && (maximised || window->isMinimized())) window->showNormal();
    window->hide();
    return maximised;
}

}  // namespace filter
