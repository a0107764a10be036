#pragma once
// A browser of the program's own pages (a sheet or a listing written as HTML): the page
// and the pictures it shows are read beside the windows (core/lectura_aparte.h) and handed
// to the browser whole, which never reads a file itself (a picture not handed over shows
// as missing).

#include <QHash>
#include <QImage>
#include <QString>
#include <QTextBrowser>

namespace velmora {

class NavegadorPaginas : public QTextBrowser {
public:
    explicit NavegadorPaginas(QWidget* padre = nullptr);

    // Shows the page of the file `ruta`, read beside the windows with its pictures; an
    // unreadable page shows empty.
    void mostrar_pagina(const QString& ruta);
    // The file of the page shown ("" none).
    QString pagina() const { return pagina_; }

protected:
    QVariant loadResource(int tipo, const QUrl& nombre) override;

private:
    QString pagina_;
    QHash<QString, QImage> imagenes_; // by the picture's file
};

} // namespace velmora
