/*
 * Shows a small window that stays on top while a template is open in the word processor, and
 * passes merge markers and the logo to it through the clipboard. Loading fills the field box and
 * then opens the file named in g_contratos.ruta_plantilla_word, so that path has to be set
 * beforehand. A chosen field or the logo is built as a small text document, converted to RTF and
 * placed on the clipboard, and the user pastes it.
 */
#include "contracts/ficha_word.h"

#include "contracts/combinar_recibo_word.h"
#include "contracts/rtf.h"
#include "core/controles.h"
#include "core/informes.h"
#include "core/lectura_aparte.h"
#include "data/ficheros.h"
#include "data/paleta.h"
#include "data/traspasos_contratos.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

namespace velmora {

namespace {

const QString ERROR = QStringLiteral("Ocurrió un Error ");

// Puts a piece of document on the clipboard as RTF (what word processors paste with its
// formatting), with its plain text and, for a picture, the picture itself.
void al_portapapeles(const QTextDocument& d, const QImage& imagen = {})
{
    auto* m = new QMimeData;
    const QByteArray rtf = escribir_rtf(d).toLatin1();
    m->setData(QStringLiteral("text/rtf"), rtf);
    // The same bytes go under both names, since programs differ in which one they ask for.
    m->setData(QStringLiteral("application/rtf"), rtf);
    QString texto = d.toPlainText();
    texto.remove(QChar::ObjectReplacementCharacter);
    // A document with just the logo has no text left after the removal, so no text flavour is
    // offered.
    if (!texto.isEmpty()) m->setText(texto);
    if (!imagen.isNull()) m->setImageData(imagen);
    // The clipboard takes ownership of m, so it must not be deleted or used afterwards.
    QApplication::clipboard()->setMimeData(m);
}

} // namespace

Ficha_Word::Ficha_Word(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Word"));
    setWindowTitle(QStringLiteral("Campos Insertables ..."));
    // CustomizeWindowHint drops the default title bar buttons, so just the title and the close
    // button asked for here remain.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    ventana_fija(this, 10500, 435);
    Command_Logotipo = crear_boton(this, QStringLiteral("Command_Logotipo"), QStringLiteral("Logotipo"), 60, 45, 1155,
                                   345);
    Label_Campos = crear_etiqueta(this, QStringLiteral("Label_Campos"), QStringLiteral("Campos Insertables: "), 1320,
                                  90, 1900, 255);
    ajustar_a_texto(Label_Campos);
    Combo_Campos = crear_control<Desplegable>(this, QStringLiteral("Combo_Campos"), 3300, 45, 3750, 315);
    Combo_Campos->setMaxVisibleItems(20);
    Label_Pegar = crear_etiqueta(this, QStringLiteral("Label_Pegar"),
                                 QStringLiteral("Pegue con Ctrl+V en el documento"), 7170, 90, 2700, 255);
    ajustar_a_texto(Label_Pegar);
    connect(Command_Logotipo, &QPushButton::clicked, this, &Ficha_Word::Command_Logotipo_Click);
    // "activated": choosing the same field again puts it again.
    al_escoger(Combo_Campos, this, &Ficha_Word::Combo_Campos_Click);
}

void Ficha_Word::cargar()
{
    colorear_fondo(this, g_paleta.color_fondo);
    // Override cursors form a stack, so this call needs the matching restore below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    rellenar_campos_word();
    abrir_plantilla_word();
    QApplication::restoreOverrideCursor();
}

void Ficha_Word::rellenar_campos_word()
{
    Combo_Campos->clear();
    Combo_Campos->addItems(campos_word());
    Combo_Campos->setCurrentIndex(-1);
}

void Ficha_Word::abrir_plantilla_word()
{
    // An empty path is refused before the disk is consulted, and a missing file gets the same
    // message; in both cases the window stays open.
    const QString ruta = g_contratos.ruta_plantilla_word;
    // Looked for beside the windows.
    if (ruta.isEmpty() || !leer_aparte([&ruta] { return existe_fichero(ruta); })) {
        mensaje(ERROR + QStringLiteral("No se encuentra la plantilla ") + QDir::toNativeSeparators(ruta),
                Botones::Aceptar, Icono::Ninguno);
        return;
    }
    if (!escritorio().abrir_en_procesador_textos(ruta))
        mensaje(ERROR + QStringLiteral("No se ha podido abrir la plantilla ") + QDir::toNativeSeparators(ruta),
                Botones::Aceptar, Icono::Ninguno);
}

void Ficha_Word::Combo_Campos_Click(int indice)
{
    if (indice < 0) return;
    QTextDocument d;
    // This temporary document holds the marker alone, and placing it on the clipboard replaces
    // what was there.
    QTextCursor(&d).insertText(marcador_word(Combo_Campos->itemText(indice)));
    al_portapapeles(d);
}

void Ficha_Word::Command_Logotipo_Click()
{
    // The data folder first, then the program folder, whatever the case of the name.
    const auto [ruta, datos] = leer_logotipo_aparte();
    // No path means that no logo has been stored, so the message tells the user where to add one.
    // A logo that exists but cannot be decoded is reported separately below.
    if (ruta.isEmpty()) {
        mensaje(QStringLiteral("Para poder indicar el logotipo, es necesario almacenarlo en el sistema previamente. "
                               "Acceda al menú Opciones - Datos Empresa, para insertar su logotipo"),
                Botones::Aceptar, Icono::Critico);
        return;
    }
    QImage img;
    if (datos.isEmpty() || !img.loadFromData(datos)) {
        mensaje(ERROR + QStringLiteral("No se puede leer la imagen ") + QDir::toNativeSeparators(ruta),
                Botones::Aceptar, Icono::Ninguno);
        return;
    }
    // The picture's own bytes go into the RTF (a JPEG stays a JPEG).
    QTextDocument d;
    // A fixed name is enough here, as this document holds one picture and is discarded after the
    // copy.
    const QString nombre = QStringLiteral("logotipo");
    d.addResource(QTextDocument::ImageResource, QUrl(nombre), datos);
    QTextImageFormat formato;
    formato.setName(nombre);
    // The size is the picture's own in pixels, with no reduction.
    formato.setWidth(img.width());
    formato.setHeight(img.height());
    QTextCursor(&d).insertImage(formato);
    // The decoded picture goes along for programs that accept images but not RTF.
    al_portapapeles(d, img);
}

} // namespace velmora
