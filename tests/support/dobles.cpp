#include "support/dobles.h"

#include "core/pantalla.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QPrinter>
#include <QProcess>

namespace velmora::prueba {

Respuesta MensajesPrueba::mostrar(const QString& texto, Botones botones, Icono icono, const QString& titulo)
{
    vistos.push_back({texto, botones, icono, titulo});
    if (!respuestas.empty()) {
        const Respuesta r = respuestas.front();
        respuestas.pop_front();
        return r;
    }
    return botones == Botones::SiNo || botones == Botones::SiNoCancelar ? Respuesta::Si : Respuesta::Aceptar;
}

QStringList MensajesPrueba::textos() const
{
    QStringList r;
    for (const auto& m : vistos) r << m.texto;
    return r;
}

int ModalPrueba::ejecutar(QDialog& pantalla)
{
    abiertas.push_back({QString::fromLatin1(pantalla.metaObject()->className()).section(QStringLiteral("::"), -1),
                        pantalla.objectName(), pantalla.windowTitle()});
    if (auto* p = qobject_cast<Pantalla*>(&pantalla)) p->entrar();
    const QPointer<QDialog> viva(&pantalla);
    int r = QDialog::Rejected;
    if (!pasos.empty()) {
        auto paso = pasos.front();
        pasos.pop_front();
        r = paso(pantalla);
    }
    // As exec: the screen closes with the result (a one-instance screen goes away).
    if (viva) viva->done(r);
    return r;
}

PantallaSustituta::PantallaSustituta(const QString& nombre, AbridorPantalla abrir)
    : nombre_(nombre), anterior_(abridor_pantalla(nombre))
{
    if (abrir)
        registrar_pantalla(nombre_, std::move(abrir));
    else
        quitar_pantalla(nombre_);
}

PantallaSustituta::~PantallaSustituta()
{
    if (anterior_)
        registrar_pantalla(nombre_, anterior_);
    else
        quitar_pantalla(nombre_);
}

void cerrar_pantallas_abiertas()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!qobject_cast<Pantalla*>(w)) continue;
        if (w->testAttribute(Qt::WA_DeleteOnClose))
            w->deleteLater();
        else
            w->hide();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList ModalPrueba::clases() const
{
    QStringList r;
    for (const auto& a : abiertas) r << a.clase;
    return r;
}

namespace {
template <class T>
T tomar(std::deque<T>& cola, T defecto)
{
    if (cola.empty()) return defecto;
    T v = cola.front();
    cola.pop_front();
    return v;
}
} // namespace

QString DialogosPrueba::abrir_fichero(QWidget*, const QString& titulo, const QString&, const QString&)
{
    preguntas << titulo;
    return tomar(ficheros, QString());
}
QString DialogosPrueba::guardar_fichero(QWidget*, const QString& titulo, const QString&, const QString&)
{
    preguntas << titulo;
    return tomar(ficheros, QString());
}
QString DialogosPrueba::elegir_carpeta(QWidget*, const QString& titulo, const QString&)
{
    preguntas << titulo;
    return tomar(ficheros, QString());
}
std::optional<QColor> DialogosPrueba::elegir_color(QWidget*, const QColor&)
{
    return tomar(colores, std::optional<QColor>());
}
std::optional<QFont> DialogosPrueba::elegir_fuente(QWidget*, const QFont&)
{
    return tomar(fuentes, std::optional<QFont>());
}
std::optional<QString> DialogosPrueba::pedir_texto(QWidget*, const QString& titulo, const QString&, const QString&)
{
    preguntas << titulo;
    return tomar(textos, std::optional<QString>());
}

bool ImpresionPrueba::pintar_pdf(const QString& titulo, const PintarPaginas& pintar, QPageLayout::Orientation o)
{
    titulos << titulo;
    orientaciones.push_back(o);
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("impresion%1.pdf").arg(pdfs.size() + 1));
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(ruta);
    impresora.setDocName(titulo);
    impresora.setPageOrientation(o);
    const bool ok = pintar(impresora);
    pdfs << ruta;
    return ok;
}

bool ImpresionPrueba::imprimir(QWidget*, const QString& titulo, const PintarPaginas& pintar,
                               QPageLayout::Orientation o)
{
    if (cancelar) return false;
    return pintar_pdf(titulo, pintar, o);
}

bool ImpresionPrueba::vista_previa(QWidget*, const QString& titulo, const PintarPaginas& pintar,
                                   QPageLayout::Orientation o)
{
    return pintar_pdf(titulo, pintar, o);
}

QString texto_pdf(const QString& ruta, bool disposicion)
{
    QProcess p;
    QStringList args;
    if (disposicion) args << QStringLiteral("-layout");
    args << ruta << QStringLiteral("-");
    p.start(QStringLiteral("pdftotext"), args);
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

int paginas_pdf(const QString& ruta)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {ruta});
    if (!p.waitForFinished(30000)) return -1;
    for (const QString& linea : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (linea.startsWith(QLatin1String("Pages:"))) return linea.mid(6).trimmed().toInt();
    return -1;
}

} // namespace velmora::prueba
