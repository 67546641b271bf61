// What must hold of the running program between any two events, whatever was done to it:
// the long-running tests check it as they go. A warning from anywhere counts as broken.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class Form1;
class Form2;
class QWidget;

class Invariants final : public QObject {
public:
    // Watches the message boxes that open from now on.
    Invariants();
    ~Invariants() override;

    // Every loaded window checked; what broke, or an empty text.
    QString check();
    // Also re-reads the whole caption, which check() reads only as it grows.
    QString checkAll();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static void noteMessage(QtMsgType type, const QMessageLogContext &context, const QString &text);
    QString checkForm1(Form1 &form, bool whole);
    QString checkForm2(Form2 &form);
    QString checkCaption(Form1 &form, bool whole);
    QString checkTitle(Form1 &form);
    QString checkNames(Form1 &form);
    QString checkBars(Form1 &form);

    QPointer<QWidget> m_form1;   // the questionnaire last seen, to tell a new one
    QPointer<QWidget> m_form2;   // the result window already checked
    QString m_phase;             // the phase tag last seen
    qsizetype m_captionRead = 0; // how much of the caption is known to be smileys
    QStringList m_namesCaptions; // the names captions that tick 40 may have made
    QString m_his;               // the names when last seen, for the result window
    QString m_her;
    QString m_failure;           // what broke between checks, until check() reports it
    QtMessageHandler m_previousHandler;
};
