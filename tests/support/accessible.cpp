/*
 * Turns a window's accessible objects into indented text lines and compares them with the lines a
 * test expects. accessibleTree() walks the tree from the window's own interface, parent before
 * children, and line() writes each object; compareAccessibleTree() then matches line by line and,
 * on a difference, fails with the tree marked up. Order and spacing count, because lines are
 * compared as plain text.
 */
#include "tests/support/accessible.h"

#include <QAccessible>
#include <QMetaEnum>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Words come in the order of the table, so an expected line has to list its states in that order
// too.
QString states(QAccessible::State state)
{
    QStringList words;
    // Focus is what can take it: Qt 6.4 also marks the box around a focused button as focused,
    // which a screen reader passes over for the button.
    const std::pair<bool, const char16_t *> flags[] = {
        {bool(state.focusable), u"focusable"}, {state.focusable && state.focused, u"focused"},
        {bool(state.checkable), u"checkable"}, {bool(state.checked), u"checked"},
        {bool(state.readOnly), u"readOnly"}, {bool(state.editable), u"editable"},
        {bool(state.selectableText), u"selectableText"}, {bool(state.defaultButton), u"default"},
    };
    for (const auto &[set, word] : flags) {
        if (set)
            words << QString::fromUtf16(word);
    }
    return words.join(u' ');
}

QString line(QAccessibleInterface *node, int depth)
{
    const QString object = node->object()->objectName();
    QString text = QString(2 * depth, u' ')
                   + (object.isEmpty() || object.startsWith(u"qt_") ? u"-"_s : object) + u' '
                   + QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(
                       node->role()));
    // The return comes before any text is read; walk() still goes on to the children.
    if (node->state().invisible)
        return text + u" invisible"_s;
    // The pair is replaced first; otherwise the lone line feed would go and leave its carriage
    // return in the output.
    const auto quoted = [node](QAccessible::Text which) {
        return node->text(which).replace(u"\r\n"_s, u"\\n"_s).replace(u'\n', u"\\n"_s);
    };
    text += u" name=\"%1\""_s.arg(quoted(QAccessible::Name));
    if (!quoted(QAccessible::Description).isEmpty())
        text += u" description=\"%1\""_s.arg(quoted(QAccessible::Description));
    if (!quoted(QAccessible::Value).isEmpty())
        text += u" value=\"%1\""_s.arg(quoted(QAccessible::Value));
    const QString set = states(node->state());
    return set.isEmpty() ? text : text + u' ' + set;
}

void walk(QAccessibleInterface *node, int depth, QStringList &lines)
{
    lines << line(node, depth);
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), depth + 1, lines);
}

// The text is taken by value because the name is cut out of it. The 6 skips name=" so that the
// search finds the closing quote: name="OK" focusable becomes name=* focusable.
bool matches(QString shown, const QString &expected)
{
    if (!expected.contains(u"name=*"_s))
        return shown == expected;
    const qsizetype start = shown.indexOf(u"name=\""_s);
    const qsizetype end = shown.indexOf(u'"', start + 6);
    return start >= 0 && end > start && shown.replace(start, end + 1 - start, u"name=*"_s) == expected;
}

} // namespace

QStringList accessibleTree(QWidget *window)
{
    QStringList lines;
    walk(QAccessible::queryAccessibleInterface(window), 0, lines);
    return lines;
}

void compareAccessibleTree(QWidget *window, const QStringList &wanted)
{
    const QStringList shown = accessibleTree(window);
    bool same = shown.size() == wanted.size();
    for (qsizetype i = 0; same && i < shown.size(); ++i)
        same = matches(shown[i], wanted[i]);
    if (!same) {
        QStringList report;
        // value() gives an empty string past the end, so a missing or surplus line still shows up
        // as a difference.
        for (qsizetype i = 0; i < std::max(shown.size(), wanted.size()); ++i) {
            const QString a = shown.value(i), b = wanted.value(i);
            report << (matches(a, b) ? u"  "_s : u"≠ "_s) + a
                   << (matches(a, b) ? QString() : u"  expected: "_s + b);
        }
        // A matching line adds an empty second entry, which is dropped here.
        report.removeAll(QString());
        QFAIL(qPrintable(u"the accessible tree differs:\n"_s + report.join(u'\n')));
    }
}
