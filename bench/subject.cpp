/*
 * Lets the benchmarks drive either questionnaire in the same way: Subject creates the matching
 * application first, showQuestionnaire() then builds the window and waits for it to be exposed,
 * and fillIn() enters what a press needs, finding the controls by the object names both share.
 */
#include "bench/subject.h"

#include "bench/baseline/plain_questionnaire.h"
#include "questionnaire/form1.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

Subject::Subject(int &argc, char **argv, bool plain) : m_plain(plain)
{
    if (plain) {
        m_plainApp.emplace(argc, argv);
        setUpPlainApplication(*m_plainApp);
        // The plain result window is a tool window, which Qt does not count as the last one.
        QApplication::setQuitOnLastWindowClosed(false);
    } else {
        m_paroskop.emplace(argc, argv);
    }
}

QWidget *Subject::showQuestionnaire()
{
    QWidget *window = nullptr;
    if (m_plain) {
        window = makePlainQuestionnaire();
        window->show();
    } else {
        Form1 &form = Window::load<Form1>();
        form.Show();
        window = form.widget();
    }
    return QTest::qWaitForWindowExposed(window) ? window : nullptr;
}

void fillIn(QWidget *questionnaire)
{
    questionnaire->findChild<QLineEdit *>(u"Text1"_s)->setText(u"Иван"_s);
    questionnaire->findChild<QLineEdit *>(u"Text2"_s)->setText(u"Мария"_s);
    // Six ticks are the fewest the plain questionnaire's pressed() accepts.
    for (int index = 0; index < 6; ++index)
        questionnaire->findChild<QCheckBox *>(u"Check1(%1)"_s.arg(index))->setChecked(true);
}
