// The accessible tree of a window as a screen reader walks it, one object a line: indented by
// depth, its object name (or "-" for Qt's own parts), role, name, description, value, states.
//
//   Text1 EditableText name="Его имя" value="Вася" focusable editable selectableText
//
// A hidden object is given by name, role and "invisible" alone: nothing of it is read.
#pragma once

#include <QStringList>

class QWidget;

QStringList accessibleTree(QWidget *window);

// Compares a tree with the lines expected, written as above ("name=*" stands for any name,
// for the texts that Qt's translations provide); a difference fails showing where.
void compareAccessibleTree(QWidget *window, const QStringList &expected);
