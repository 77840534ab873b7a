#pragma once
// A picture control showing an image at its own size, unstretched.

#include <QLabel>
#include <QString>

class TImage : public QLabel {
public:
    TImage(const QString& name, QWidget* parent);
    // Decodes a JPEG file (libjpeg, through Qt's JPEG reader) and shows it.
    // Returns false when the file does not decode.
    bool LoadJpeg(const QString& path);
};
