/*
 * Offers forms a remote call by function name and a few static operations on widgets, texts and
 * value lists. The static ones keep no state and work only on what they are given, while the
 * remote call goes through the form's session.
 */
#include "framework/ancestor_form.h"

#include "platform/core/error.h"
#include "platform/sql/tokenizer.h"

namespace pelvar {

MethodResult TFrmCliAncestro::ExecRemoteFunction(const QString& function, ValueList in) const {
    // Each function goes through the same server method, so its name travels as the first
    // argument. On the way back the first output is the error text; it is moved to result.error,
    // and only the function's own outputs remain.
    in.insert(in.begin(), function);
    try {
        MethodResult result = session.DCOMCnction.call("Generic", in);
        if (!result.out.empty()) {
            result.error = result.out.front().toString();
            result.out.erase(result.out.begin());
        }
        return result;
    } catch (const std::exception& error) {
        return {MethodResult::kFailed,
                {},
                "Error al llamar la función remota " + sql::quote(function) +
                    "\r\nError: " + messageOf(error)};
    }
}

void TFrmCliAncestro::PropagateEnable(const QWidgetList& controls, bool enabled,
                                      const QColor& enabledColor, const QColor& disabledColor) {
    for (QWidget* control : controls) {
        // The children are set before their parent and one by one. One that is enabled under a
        // disabled parent takes effect when the parent is enabled in its turn.
        PropagateEnable(control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly), enabled,
                        enabledColor, disabledColor);
        control->setEnabled(enabled);
        if (const QColor& color = enabled ? enabledColor : disabledColor; color.isValid()) {
            QPalette palette = control->palette();
            palette.setColor(control->backgroundRole(), color);
            control->setPalette(palette);
        }
    }
}

void TFrmCliAncestro::SetPageControlTab(QTabWidget* pages, int index, bool tabVisible,
                                        bool hideAllTabs) {
    // An index out of range means the current page. Without hideAllTabs the tabs of the other
    // pages stay as they are.
    const int active = index >= 0 && index < pages->count() ? index : pages->currentIndex();
    for (int page = 0; page < pages->count(); ++page)
        if (page == active || hideAllTabs)
            pages->setTabVisible(page, page == active && tabVisible);
    // Comes last, because hiding a tab can move the current page.
    pages->setCurrentIndex(active);
}

void TFrmCliAncestro::CenterControl(QWidget* control, const QWidget* parent, bool alsoVertically) {
    // The position is relative to the parent's corner: a control 100 wide in a parent 300 wide
    // moves to x = 150 - 50 = 100.
    control->move(parent->width() / 2 - control->width() / 2,
                  alsoVertically ? parent->height() / 2 - control->height() / 2 : control->y());
}

QString TFrmCliAncestro::CopyFromTo(const QString& text, const QString& from, const QString& to,
                                    bool includeMarks) {
    qsizetype start = from == "BOF" ? 0 : text.indexOf(from);
    qsizetype end = to == "EOF" ? text.size() : text.indexOf(to);
    if (start < 0 || end < 0)
        return {};
    // In "a[b]c" with the marks "[" and "]", start moves from 1 to 2 and the result is "b". With
    // the marks included, end moves from 3 to 4 and the result is "[b]".
    if (from != "BOF" && !includeMarks)
        start += from.size();
    if (to != "EOF" && includeMarks)
        end += to.size();
    return end > start ? text.mid(start, end - start) : QString();
}

Value TFrmCliAncestro::ValOfVarArray(const ValueList& values, size_t index, const Value& fallback) {
    // An index past the end and a null value both give the fallback.
    return index < values.size() && !values[index].isNull() ? values[index] : fallback;
}

}  // namespace pelvar
