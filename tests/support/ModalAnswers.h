#pragma once
// Answers the modal windows (dialogs, message boxes) that come up while it lives, in order:
// each answer is given the window once it is up and must close it. A modal window that comes
// up when no answer is left is closed and recorded in `unexpected`.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>

namespace testsupport {

// What a message box showed.
struct ShownBox {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int count = 0;
};

class ModalAnswers {
public:
    using Answer = std::function<void(QWidget *)>;

    ModalAnswers()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(5);
    }
    ModalAnswers(const ModalAnswers &) = delete;
    ModalAnswers &operator=(const ModalAnswers &) = delete;

    void Then(Answer answer) { answers_.push_back(std::move(answer)); }
    // Records a message box into `box`, runs `meanwhile` while it is up, then presses its OK.
    void ThenOk(ShownBox &box, std::function<void()> meanwhile = {})
    {
        Then([&box, meanwhile](QWidget *w) {
            auto *mb = qobject_cast<QMessageBox *>(w);
            if (!mb) {
                box.text = QStringLiteral("<not a message box: %1>").arg(w->windowTitle());
                w->close();
                return;
            }
            box.text = mb->text();
            box.caption = mb->windowTitle();
            box.icon = mb->icon();
            ++box.count;
            if (meanwhile)
                meanwhile();
            mb->button(QMessageBox::Ok)->click();
        });
    }
    bool AllGiven() const { return answers_.empty(); }

    QStringList unexpected;

private:
    void Poll()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        if (answers_.empty()) {
            unexpected << w->windowTitle();
            w->close();
            return;
        }
        Answer answer = std::move(answers_.front());
        answers_.pop_front();
        answer(w);
    }

    QTimer timer_;
    std::deque<Answer> answers_;
};

} // namespace testsupport
