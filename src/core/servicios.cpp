#include "core/servicios.h"

#include "core/pantalla_retenida.h"
#include "core/ventanas.h"
#include "data/acceso_disco.h"
#include "data/escritorio.h"
#include "data/ficheros.h"
#include "data/formatos.h"
#include "data/llamada_diferida.h"
#include "data/registro_fallos.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageRanges>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QScreen>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <limits>
#include <memory>

namespace velmora {

namespace {

class MensajesReales : public ServicioMensajes {
public:
    Respuesta mostrar(const QString& texto, Botones botones, Icono icono, const QString& titulo) override
    {
        QMessageBox caja(QApplication::activeWindow());
        caja.setWindowTitle(titulo);
        // Plain text: a stored name in a message is never read as markup.
        caja.setTextFormat(Qt::PlainText);
        caja.setText(texto_de_mensaje(texto));
        switch (icono) {
        case Icono::Ninguno: caja.setIcon(QMessageBox::NoIcon); break;
        case Icono::Critico: caja.setIcon(QMessageBox::Critical); break;
        case Icono::Informacion: caja.setIcon(QMessageBox::Information); break;
        case Icono::Pregunta: caja.setIcon(QMessageBox::Question); break;
        case Icono::Exclamacion: caja.setIcon(QMessageBox::Warning); break;
        }
        switch (botones) {
        case Botones::Aceptar: caja.setStandardButtons(QMessageBox::Ok); break;
        case Botones::AceptarCancelar: caja.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case Botones::SiNo: caja.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case Botones::SiNoCancelar:
            caja.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        case Botones::SiNoPorDefectoNo:
            caja.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            caja.setDefaultButton(QMessageBox::No);
            break;
        }
        if (auto* b = caja.button(QMessageBox::Ok)) b->setText(QStringLiteral("Aceptar"));
        if (auto* b = caja.button(QMessageBox::Cancel)) b->setText(QStringLiteral("Cancelar"));
        if (auto* b = caja.button(QMessageBox::Yes)) b->setText(QStringLiteral("Sí"));
        if (auto* b = caja.button(QMessageBox::No)) b->setText(QStringLiteral("No"));
        const int respuesta = caja.exec();
        // A message shown while a screen opens (before the screen is on screen) belongs to the window
        // that was active then, the main window; closing it activates that window, which the window
        // manager raises over the screen being opened. Once the screen is up, bring the top modal screen
        // back above it, so the user never faces a blocked main window.
        diferir(qApp, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->raise();
                modal->activateWindow();
            }
        });
        switch (respuesta) {
        case QMessageBox::Yes: return Respuesta::Si;
        case QMessageBox::No: return Respuesta::No;
        case QMessageBox::Cancel: return Respuesta::Cancelar;
        default: return Respuesta::Aceptar;
        }
    }
};

class ModalReal : public ServicioModal {
public:
    int ejecutar(QDialog& pantalla) override
    {
        // A screen without a parent widget belongs to the window that opened it, so that the window
        // manager keeps it above that one and never buries it under the main window on a click there.
        QWidget* abridora = QApplication::activeModalWidget();
        if (!abridora) abridora = QApplication::activeWindow();
        if (!pantalla.parentWidget() && abridora && abridora != &pantalla) {
            pantalla.winId();
            if (QWindow* w = pantalla.windowHandle()) w->setTransientParent(abridora->window()->windowHandle());
        }
        return pantalla.exec();
    }
};

// What Qt's file system model writes by the system's locale (English under the default C
// locale, and Qt's translation has no word for a folder), written as the program does.
class ArchivosEnEspanol : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& indice, int rol) const override
    {
        const auto* archivos = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (rol != Qt::DisplayRole || !archivos || indice.column() == 0) return QIdentityProxyModel::data(indice, rol);
        const QModelIndex origen = mapToSource(indice);
        const bool carpeta = archivos->isDir(origen);
        switch (indice.column()) {
        case 1:
            if (carpeta) break;
            return QLocale(QLocale::Spanish, QLocale::Spain).formattedDataSize(archivos->size(origen));
        case 2:
            if (carpeta) return QStringLiteral("Carpeta");
            break;
        case 3: {
            const QDateTime cuando = archivos->lastModified(origen);
            return formato_fecha(cuando.date()) + u' ' + cuando.time().toString(QStringLiteral("HH:mm"));
        }
        default: break;
        }
        return QIdentityProxyModel::data(indice, rol);
    }
};

// Widens what Qt's file dialog sizes for English samples: the columns of its detail view
// narrower than their header's text or than the texts of the rows shown, as the rows
// come in, and its side list narrower than its entries; the dialog grows to show them
// (within the screen). Nothing the user widened is narrowed.
void ensanchar_columnas(QFileDialog& dialogo)
{
    // Through the base class: QTreeView hides its measure of a column's cells.
    QAbstractItemView* vista = dialogo.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!vista || !vista->model()) return;
    QHeaderView* cabecera = static_cast<QTreeView*>(vista)->header();
    auto* lado = dialogo.findChild<QAbstractItemView*>(QStringLiteral("sidebar"));
    auto* partido = dialogo.findChild<QSplitter*>(QStringLiteral("splitter"));
    auto ensanchar = [&dialogo, vista, cabecera, lado, partido] {
        if (!dialogo.isVisible()) return; // laid out: its widths are the real ones
        for (int c = 1; c < cabecera->count(); ++c) {
            const int falta = std::max(cabecera->sectionSizeHint(c), vista->sizeHintForColumn(c));
            if (cabecera->sectionSize(c) < falta) cabecera->resizeSection(c, falta);
        }
        int crecer = std::max(0, cabecera->length() - vista->viewport()->width());
        if (lado && partido && partido->indexOf(lado) == 0 && partido->count() == 2) {
            const int falta = lado->sizeHintForColumn(0) + 2 * lado->frameWidth()
                              + lado->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lado);
            QList<int> anchos = partido->sizes();
            if (anchos[0] < falta) {
                crecer += falta - anchos[0];
                anchos[1] += crecer;
                anchos[0] = falta;
                partido->setSizes(anchos);
            }
        }
        if (crecer <= 0) return;
        const QScreen* pantalla = dialogo.screen();
        const int cabe = pantalla ? pantalla->availableGeometry().width() : dialogo.width() + crecer;
        dialogo.resize(std::min(dialogo.width() + crecer, cabe), dialogo.height());
    };
    QAbstractItemModel* modelo = vista->model();
    auto* pendiente = new QTimer(vista);
    pendiente->setSingleShot(true);
    QObject::connect(pendiente, &QTimer::timeout, vista, ensanchar);
    auto avisar = [pendiente] { pendiente->start(0); };
    avisar(); // once shown, for a folder with no rows
    QObject::connect(modelo, &QAbstractItemModel::rowsInserted, pendiente, avisar);
    QObject::connect(modelo, &QAbstractItemModel::layoutChanged, pendiente, avisar);
    QObject::connect(modelo, &QAbstractItemModel::modelReset, pendiente, avisar);
}

// Every file dialog of the program: Qt's own (a desktop's dialog speaks the system's
// language), in Spanish with the program's dates whatever the system's locale.
QString dialogo_archivos(QWidget* padre, const QString& titulo, const QString& ruta, const QString& filtro,
                         QFileDialog::FileMode modo, QFileDialog::AcceptMode aceptar,
                         QFileDialog::Options opciones = {})
{
    QFileDialog dialogo(padre, titulo, ruta, filtro);
    dialogo.setOptions(opciones | QFileDialog::DontUseNativeDialog);
    dialogo.setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    dialogo.setFileMode(modo);
    dialogo.setAcceptMode(aceptar);
    if (modo == QFileDialog::Directory) dialogo.setOption(QFileDialog::ShowDirsOnly);
    dialogo.setProxyModel(new ArchivosEnEspanol(&dialogo));
    ensanchar_columnas(dialogo);
    if (dialogo.exec() != QDialog::Accepted) return {};
    return dialogo.selectedFiles().value(0);
}

class DialogosReales : public ServicioDialogos {
public:
    QString abrir_fichero(QWidget* padre, const QString& titulo, const QString& carpeta, const QString& filtro) override
    {
        return dialogo_archivos(padre, titulo, carpeta, filtro, QFileDialog::ExistingFile, QFileDialog::AcceptOpen);
    }
    QString guardar_fichero(QWidget* padre, const QString& titulo, const QString& ruta, const QString& filtro) override
    {
        return dialogo_archivos(padre, titulo, ruta, filtro, QFileDialog::AnyFile, QFileDialog::AcceptSave);
    }
    QString elegir_carpeta(QWidget* padre, const QString& titulo, const QString& carpeta) override
    {
        return dialogo_archivos(padre, titulo, carpeta, QString(), QFileDialog::Directory, QFileDialog::AcceptOpen);
    }
    std::optional<QColor> elegir_color(QWidget* padre, const QColor& inicial) override
    {
        const QColor c = QColorDialog::getColor(inicial, padre);
        if (!c.isValid()) return std::nullopt;
        return c;
    }
    std::optional<QFont> elegir_fuente(QWidget* padre, const QFont& inicial) override
    {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, inicial, padre);
        if (!ok) return std::nullopt;
        return f;
    }
    std::optional<QString> pedir_texto(QWidget* padre, const QString& titulo, const QString& etiqueta,
                                       const QString& texto) override
    {
        bool ok = false;
        const QString t = QInputDialog::getText(padre, titulo, etiqueta, QLineEdit::Normal, texto, &ok);
        if (!ok) return std::nullopt;
        return t;
    }
};

// What may wait on the system (a program looked for and started, a printer set up)
// runs through this, beside the windows once the application says how.
void (*corredor_aparte)(const std::function<void()>&) = nullptr;

void aparte(const std::function<void()>& trabajo)
{
    if (corredor_aparte) corredor_aparte(trabajo);
    else trabajo();
}

// Hands a file or an address to the desktop's opener and watches it: the opener
// starts at once, but only learns later that nothing on this desktop opens that
// kind of file; then the user is told, with the file's path. False when no opener
// can be started at all.
bool lanzar_abridor(const QString& ruta_o_direccion, const QUrl& url)
{
    QString abridor;
    aparte([&] { abridor = QStandardPaths::findExecutable(QStringLiteral("xdg-open")); });
    if (abridor.isEmpty()) return QDesktopServices::openUrl(url);
    // Owned by the application: an opener still running at the end goes with it.
    auto* p = new QProcess(qApp);
    p->setProgram(abridor);
    p->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString()});
    p->setStandardOutputFile(QProcess::nullDevice());
    p->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(p, &QProcess::finished, p, [p, ruta_o_direccion](int codigo, QProcess::ExitStatus estado) {
        p->deleteLater();
        // From the event loop: the opener may end while a statement waits for another
        // workstation, where no message may show.
        if (estado == QProcess::NormalExit && codigo != 0)
            diferir(qApp, [ruta_o_direccion] {
                mensaje(QStringLiteral("Ocurrió un Error: ") + texto_no_se_abre(ruta_o_direccion), Botones::Aceptar,
                        Icono::Exclamacion);
            });
    });
    p->start();
    if (p->waitForStarted()) return true;
    delete p;
    return false;
}

class EscritorioReal : public ServicioEscritorio {
public:
    bool abrir(const QString& ruta_o_direccion) override
    {
        // A path is a local file, whether or not it is there (no look at the disk for it).
        const QUrl url = QDir::isAbsolutePath(ruta_o_direccion) ? QUrl::fromLocalFile(ruta_o_direccion)
                                                                : QUrl::fromUserInput(ruta_o_direccion);
        return lanzar_abridor(ruta_o_direccion, url);
    }
    bool abrir_en_procesador_textos(const QString& ruta) override
    {
        bool existe = false, abierto = false;
        aparte([&] {
            existe = existe_ruta(ruta);
            for (const char* programa : {"lowriter", "libreoffice"}) {
                if (!existe || abierto) break;
                const QString exe = QStandardPaths::findExecutable(QString::fromLatin1(programa));
                if (exe.isEmpty()) continue;
                QStringList args;
                if (QString::fromLatin1(programa) == QLatin1String("libreoffice")) args << QStringLiteral("--writer");
                args << ruta;
                abierto = QProcess::startDetached(exe, args);
            }
        });
        if (!existe) return false;
        return abierto || lanzar_abridor(ruta, QUrl::fromLocalFile(ruta));
    }
};

// The pages a print dialog's range can name: the document's sheets, or, where they are
// not known, any (Qt stops at 9999 when told nothing).
void acotar_paginas(QAbstractPrintDialog& dialogo, int hojas)
{
    dialogo.setMinMax(1, hojas > 0 ? hojas : std::numeric_limits<int>::max() - 1);
}

// Qt's print dialog picks the file it prints to with a file dialog of its own, outside
// the program's: its "…" button opens the program's instead, doing what Qt's does with
// it (it starts at the path in the box, asks nothing of a file already there, which the
// print dialog asks itself when accepted, and puts the path chosen in the box with the
// PDF printer, the list's last entry). Once for each dialog.
void archivo_de_salida_propio(QAbstractPrintDialog& dialogo)
{
    auto* boton = dialogo.findChild<QAbstractButton*>(QStringLiteral("fileBrowser"));
    auto* nombre = dialogo.findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* impresoras = dialogo.findChild<QComboBox*>(QStringLiteral("printers"));
    const char* const propio = "velmora_archivo_propio";
    if (!boton || !nombre || !impresoras || boton->property(propio).toBool()) return;
    boton->setProperty(propio, true);
    QObject::disconnect(boton, &QAbstractButton::clicked, nullptr, nullptr);
    QObject::connect(boton, &QAbstractButton::clicked, &dialogo, [&dialogo, nombre, impresoras] {
        const QString ruta = dialogo_archivos(&dialogo, QPrintDialog::tr("Print To File ..."), nombre->text(),
                                              QString(), QFileDialog::AnyFile, QFileDialog::AcceptSave,
                                              QFileDialog::DontConfirmOverwrite);
        if (ruta.isEmpty()) return;
        nombre->setText(ruta);
        impresoras->setCurrentIndex(impresoras->count() - 1);
    });
}

// Bounds the range of the print dialog that a preview's print button opens by the
// sheets the preview shows. Qt makes that dialog itself, when the button is first
// pressed, and lays out its range as it shows it: the dialog is bounded while it is
// being made (when its own widgets are added to it), and again whenever the preview
// is laid out anew. Its "…" button opens the program's file dialog, from its first show.
class PaginasVista : public QObject {
public:
    PaginasVista(QPrintPreviewDialog& vista) : vista_(vista)
    {
        vista_.installEventFilter(this);
        if (auto* hojas = vista_.findChild<QPrintPreviewWidget*>())
            connect(hojas, &QPrintPreviewWidget::previewChanged, this, [this] {
                for (QAbstractPrintDialog* d : vista_.findChildren<QAbstractPrintDialog*>()) acotar(*d);
            });
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        if (e->type() == QEvent::ChildAdded) {
            if (objeto == &vista_) static_cast<QChildEvent*>(e)->child()->installEventFilter(this);
            else if (auto* d = qobject_cast<QAbstractPrintDialog*>(objeto)) acotar(*d);
        } else if (e->type() == QEvent::Show) {
            if (auto* d = qobject_cast<QAbstractPrintDialog*>(objeto)) archivo_de_salida_propio(*d);
        }
        return QObject::eventFilter(objeto, e);
    }

private:
    void acotar(QAbstractPrintDialog& d) const
    {
        const auto* hojas = vista_.findChild<QPrintPreviewWidget*>();
        acotar_paginas(d, hojas ? hojas->pageCount() : 0);
    }

    QPrintPreviewDialog& vista_;
};

// The sheets a preview shows are held off the screen while they are painted anew (a
// report paints beside the windows, which turn meanwhile): Qt's preview frees the sheets
// its scene still shows as the painting begins, and puts the new ones in once it ends,
// so nothing may paint them in between. With its updates held, no paint reaches the
// preview (an update, a repaint, the window system's, a grab of the window); the screen
// keeps what it showed. A print from the preview holds them too.
class HojasRetenidas {
public:
    explicit HojasRetenidas(QPrintPreviewDialog& vista) : hojas_(vista.findChild<QPrintPreviewWidget*>())
    {
        if (hojas_) hojas_->setUpdatesEnabled(false);
    }
    ~HojasRetenidas()
    {
        if (hojas_) hojas_->setUpdatesEnabled(true);
    }
    HojasRetenidas(const HojasRetenidas&) = delete;
    HojasRetenidas& operator=(const HojasRetenidas&) = delete;

private:
    QPointer<QPrintPreviewWidget> hojas_;
};

// A printer, set up beside the windows: the first one loads the print system's plugin and
// its libraries, and each asks the print server for the default printer and its paper,
// which may be slow or absent.
std::unique_ptr<QPrinter> nueva_impresora(const QString& titulo, QPageLayout::Orientation orientacion)
{
    std::unique_ptr<QPrinter> impresora;
    aparte([&] {
        acceso_disco("impresora", titulo);
        impresora = std::make_unique<QPrinter>(QPrinter::HighResolution);
        impresora->setDocName(titulo);
        impresora->setPageOrientation(orientacion);
    });
    return impresora;
}

class ImpresionReal : public ServicioImpresion {
public:
    bool imprimir(QWidget* padre, const QString& titulo, const PintarPaginas& pintar,
                  QPageLayout::Orientation orientacion, int hojas) override
    {
        const std::unique_ptr<QPrinter> p = nueva_impresora(titulo, orientacion);
        QPrinter& impresora = *p;
        QPrintDialog dialogo(&impresora, padre);
        dialogo.setWindowTitle(titulo);
        // What every print honours (hojas_a_imprimir); no current page or selection.
        dialogo.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange
                           | QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
        acotar_paginas(dialogo, hojas);
        archivo_de_salida_propio(dialogo);
        if (dialogo.exec() != QDialog::Accepted) return false;
        return pintar(impresora);
    }
    bool vista_previa(QWidget* padre, const QString& titulo, const PintarPaginas& pintar,
                      QPageLayout::Orientation orientacion) override
    {
        const std::unique_ptr<QPrinter> p = nueva_impresora(titulo, orientacion);
        QPrinter& impresora = *p;
        QPrintPreviewDialog vista(&impresora, padre);
        vista.setWindowTitle(titulo);
        maximizar(&vista);
        PaginasVista paginas(vista);
        bool ok = true;
        QObject::connect(&vista, &QPrintPreviewDialog::paintRequested, [&](QPrinter* p) {
            const HojasRetenidas retenidas(vista);
            ok = pintar(*p) && ok;
        });
        vista.exec();
        return ok;
    }
};

MensajesReales mensajes_reales;
ModalReal modal_real;
DialogosReales dialogos_reales;
EscritorioReal escritorio_real;
ImpresionReal impresion_real;

ServicioMensajes* s_mensajes = &mensajes_reales;
ServicioModal* s_modal = &modal_real;
ServicioDialogos* s_dialogos = &dialogos_reales;
ServicioEscritorio* s_escritorio = &escritorio_real;
ServicioImpresion* s_impresion = &impresion_real;

} // namespace

void correr_aparte_en_servicios(void (*correr)(const std::function<void()>&)) { corredor_aparte = correr; }

QVector<int> hojas_a_imprimir(const QPrinter& impresora, int total)
{
    QVector<int> serie;
    const QPageRanges rango = impresora.printRange() == QPrinter::PageRange ? impresora.pageRanges() : QPageRanges();
    for (int h = 0; h < total; ++h)
        if (rango.isEmpty() || rango.contains(h + 1)) serie << h;
    if (impresora.pageOrder() == QPrinter::LastPageFirst) std::reverse(serie.begin(), serie.end());
    const int copias = impresora.supportsMultipleCopies() ? 1 : std::max(1, impresora.copyCount());
    QVector<int> hojas;
    hojas.reserve(serie.size() * copias);
    if (impresora.collateCopies()) {
        for (int c = 0; c < copias; ++c) hojas << serie;
    } else {
        for (int h : serie) hojas.insert(hojas.size(), copias, h);
    }
    return hojas;
}

QVector<int> hojas_pedidas(const QPrinter& impresora, int total)
{
    QVector<int> hojas = hojas_a_imprimir(impresora, total);
    if (hojas.isEmpty() && total > 0)
        mensaje(QStringLiteral("El intervalo de páginas elegido está fuera del documento: tiene %1 %2.")
                    .arg(total)
                    .arg(total == 1 ? QStringLiteral("página") : QStringLiteral("páginas")),
                Botones::Aceptar, Icono::Exclamacion);
    return hojas;
}

Respuesta mensaje(const QString& texto, Botones botones, Icono icono, const QString& titulo)
{
    // While the screen is held (a statement waits for another workstation, a worker works)
    // the user's clicks and keys go to no one: a message asked for there is shown after the
    // hold, once and in order, and the statement or the work goes on. A question cannot wait for its answer: nothing of
    // the program should ask one there, and it is answered as if cancelled.
    if (pantalla_retenida()) {
        switch (botones) {
        case Botones::Aceptar:
            diferir(qApp, [=] { mensaje(texto, botones, icono, titulo); });
            return Respuesta::Aceptar;
        case Botones::SiNo:
        case Botones::SiNoPorDefectoNo:
            registrar_fallo(QStringLiteral("pregunta durante una espera, contestada No: ") + texto);
            return Respuesta::No;
        case Botones::AceptarCancelar:
        case Botones::SiNoCancelar:
            registrar_fallo(QStringLiteral("pregunta durante una espera, cancelada: ") + texto);
            return Respuesta::Cancelar;
        }
    }
    return s_mensajes->mostrar(texto, botones, icono, titulo);
}

int ejecutar_modal(QDialog& pantalla) { return s_modal->ejecutar(pantalla); }
ServicioDialogos& dialogos() { return *s_dialogos; }
ServicioEscritorio& escritorio() { return *s_escritorio; }
ServicioImpresion& impresion() { return *s_impresion; }

void usar_servicio_mensajes(ServicioMensajes* s) { s_mensajes = s ? s : &mensajes_reales; }
void usar_servicio_modal(ServicioModal* s) { s_modal = s ? s : &modal_real; }
void usar_servicio_dialogos(ServicioDialogos* s) { s_dialogos = s ? s : &dialogos_reales; }
void usar_servicio_escritorio(ServicioEscritorio* s) { s_escritorio = s ? s : &escritorio_real; }
void usar_servicio_impresion(ServicioImpresion* s) { s_impresion = s ? s : &impresion_real; }

} // namespace velmora
