/*
 * Sends the text to the sink while one is set, and otherwise to a modal box that holds the caller
 * until it is closed.
 */
#include "controls/error_box.h"

#include "core/errors.h"

#include <QMessageBox>
#include <QWidget>

namespace morvane {

namespace {
// Empty until a test sets it, and an empty function tests false.
ErrorBoxSink &sink()
{
    static ErrorBoxSink instance;
    return instance;
}
} // namespace

void SetErrorBoxSinkForTests(ErrorBoxSink newSink)
{
    sink() = std::move(newSink);
}

void ShowErrorBox(QWidget *parent, const std::string &message)
{
    const QString text = QString::fromStdString(ErrorBoxText(message));
    if (sink()) {
        sink()(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QString::fromLatin1(kApplicationTitle), text,
                    QMessageBox::Ok, parent && parent->isVisible() ? parent : nullptr);
    box.exec();
}

} // namespace morvane
