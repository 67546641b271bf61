// Sees and answers the program's message boxes, so tests run without a person.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <vector>

struct SeenMessage {
    QString text;
    QString title;
    bool plainText = false;
    bool iconless = false;
    bool okOnly = false;
};

// While it lives, every message box that opens is recorded and closed with its OK button.
class MessageCatcher final : public QObject {
public:
    MessageCatcher();

    const std::vector<SeenMessage> &seen() const { return m_seen; }
    QStringList texts() const;

private:
    void answer();

    QTimer m_poll;
    std::vector<SeenMessage> m_seen;
};
