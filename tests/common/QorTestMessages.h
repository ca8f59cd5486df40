#pragma once
// Catches the message boxes a test causes: every request is recorded and answered
// with the set answer, for the life of the object. Header-only: include it from suites
// that link qorcomponents.

#include "QorDialogs.h"

#include <QList>
#include <QStringList>

namespace qortest {

class MessageCatcher
{
public:
    explicit MessageCatcher(QorAnswer given = QorAnswer::Ok)
        : answer(given)
        , m_presenter(QorMessagePresenter([this](const QorMessageRequest &r) {
            requests << r;
            return answers.isEmpty() ? answer : answers.takeFirst();
        }))
    {
    }
    MessageCatcher(const MessageCatcher &) = delete;
    MessageCatcher &operator=(const MessageCatcher &) = delete;

    QStringList texts() const
    {
        QStringList l;
        for (const auto &r : requests)
            l << r.text;
        return l;
    }
    void clear() { requests.clear(); }

    QList<QorMessageRequest> requests;
    QorAnswer answer; // given to every request, questions included
    QList<QorAnswer> answers; // given first, one per request, before `answer`

private:
    qordialogs::ScopedPresenter m_presenter;
};

} // namespace qortest
