/*
 * Shows an image file unscaled in a label, held to its top left corner.
 */
#include "ui/ExtCtrls.h"

#include <QImageReader>
#include <QPixmap>

TImage::TImage(const QString& name, QWidget* parent) : QLabel(parent)
{
    setObjectName(name);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setScaledContents(false);
}

bool TImage::LoadJpeg(const QString& path)
{
    QImageReader reader(path, "jpeg");
    const QImage image = reader.read();
    // A failed read leaves the picture already shown in place.
    if (image.isNull())
        return false;
    setPixmap(QPixmap::fromImage(image));
    return true;
}
