// Placeholder: writes blank images of the right sizes into the given folder.
#include <QGuiApplication>
#include <QImage>
#include <QString>
int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("assets");
    QImage board(270, 270, QImage::Format_RGB32); board.fill(Qt::white); board.save(dir + "/board.png");
    QImage sprites(90, 300, QImage::Format_RGB32); sprites.fill(Qt::white); sprites.save(dir + "/sprites.png");
    QImage icon(32, 32, QImage::Format_RGB32); icon.fill(Qt::white); icon.save(dir + "/icon.png");
    return 0;
}
