/*
 * A proxy style that also filters every event of the application for Alt. With this it underlines
 * access keys while Alt is held or a menu bar has the focus. It also draws the highlighted item of
 * a focused menu bar as pressed. Free helpers put a menu bar into its keyboard mode, close a
 * window on Escape and chain the tab order.
 */
#include "sheet/keyboard_access.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QStyleOptionMenuItem>

namespace morvane {

AccessKeyStyle::AccessKeyStyle() {
    // The application object must exist before this style is made. From then on, every event of
    // the application passes the filter.
    QCoreApplication::instance()->installEventFilter(this);
}

int AccessKeyStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                              QStyleHintReturn* returnData) const {
    switch (hint) {
        // Alt alone moves into the menu bar, whatever the base style says.
        case SH_MenuBar_AltKeyNavigation:
            return 1;
        case SH_UnderlineShortcut:
            // A menu bar with the keyboard has the focus, also while its menus are open.
            return altHeld_ || qobject_cast<QMenuBar*>(QApplication::focusWidget()) != nullptr;
        default:
            return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

void AccessKeyStyle::drawControl(ControlElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    // Only the highlighted item of a focused menu bar is drawn sunken. The extra state goes on a
    // copy, so the caller's option is left unchanged.
    if (element == CE_MenuBarItem && widget != nullptr && widget->hasFocus() &&
        (option->state & State_Selected)) {
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            QStyleOptionMenuItem marked = *item;
            marked.state |= State_Sunken;
            QProxyStyle::drawControl(element, &marked, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

bool AccessKeyStyle::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt)
                SetAltHeld(event->type() == QEvent::KeyPress);
            break;
        case QEvent::ApplicationDeactivate:
            SetAltHeld(false);  // Alt+Tab: the release goes to another program
            break;
        default:
            break;
    }
    // No event is consumed: the filter only notes Alt and passes every event on.
    return QProxyStyle::eventFilter(watched, event);
}

void AccessKeyStyle::SetAltHeld(bool held) {
    // Repaints only on a change, and only visible widgets drawn in this style, so the underlines
    // appear and vanish at once.
    if (held == altHeld_)
        return;
    altHeld_ = held;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->style() == this && widget->isVisible())
            widget->update();
    }
}

void ToggleMenuBarKeyboard(QMenuBar& bar) {
    // Qt has no call for the menu bar's keyboard mode; the bar enters and leaves it on a tap of
    // Alt in its window, which F10 stands for.
    QWidget* window = bar.window();
    // The press goes as a ShortcutOverride and the release as a KeyRelease, both sent
    // synchronously to the bar's window.
    QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
}

void CloseOnEscape(QWidget& window) {
    // The window owns the action. The window shortcut context makes Escape work whichever child
    // has the focus.
    auto* close = new QAction(&window);
    close->setShortcut(QKeySequence::Cancel);
    close->setShortcutContext(Qt::WindowShortcut);
    window.addAction(close);
    QObject::connect(close, &QAction::triggered, &window, &QWidget::close);
}

void ChainTabOrder(const std::vector<QWidget*>& widgets) {
    // Links each widget to the next; with fewer than two widgets nothing changes.
    for (std::size_t i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

}  // namespace morvane
