// The reference for the start-up benchmark: the least a Qt Widgets program does.
#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Minimal"));
    label.setWindowTitle(QStringLiteral("bench-minimal"));
    label.show();
    return app.exec();
}
