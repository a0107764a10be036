// The real file dialogs: Spanish texts and the program's dates whatever the system's
// locale (the suites run under the default C locale), columns and side list as wide as
// what they show.
#include "core/servicios.h"
#include "support/pulsar.h"
#include "support/vigia.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

#include <functional>

#include <sys/time.h>

using namespace velmora;

namespace {

struct Fila {
    QString tamano, tipo, fecha;
};

struct Visto {
    QStringList cabeceras;
    QList<int> anchos, faltan; // each column's width and what its header's text and its cells need
    Fila carpeta, fichero;
    QStringList lado_cortado; // entries of the side list that reach past its width
};

QString texto(const QAbstractItemModel* m, const QModelIndex& raiz, int fila, int columna)
{
    return m->index(fila, columna, raiz).data().toString();
}

// Opens a file dialog (`abrir` returns once it is closed) on `carpeta` and reads its
// detail view once the folder's rows are in and the dialog has had its turn to lay them
// out; then closes it.
Visto abrir_y_leer(const std::function<void()>& abrir, const QString& carpeta)
{
    Visto v;
    QTimer buscar;
    QObject::connect(&buscar, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        buscar.stop();
        auto* vista = d->findChild<QTreeView*>(QStringLiteral("treeView"));
        const QAbstractItemModel* m = vista->model();
        auto raiz = [&] { return vista->rootIndex(); };
        while (!raiz().isValid() || m->rowCount(raiz()) < 2
               || QDir(carpeta) != QDir(raiz().data(QFileSystemModel::FilePathRole).toString()))
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        for (int i = 0; i < 20; ++i) QApplication::processEvents();
        const QFontMetrics letra_cabecera(vista->header()->font());
        const QFontMetrics letra_celdas(vista->font());
        const int margen = 2 * (vista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1);
        const int margen_cabecera = 2 * vista->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, vista->header());
        for (int c = 1; c < vista->header()->count(); ++c) {
            const QString titulo = m->headerData(c, Qt::Horizontal).toString();
            v.cabeceras << titulo;
            v.anchos << vista->header()->sectionSize(c);
            int falta = letra_cabecera.horizontalAdvance(titulo) + margen_cabecera;
            for (int f = 0; f < m->rowCount(raiz()); ++f)
                falta = std::max(falta, letra_celdas.horizontalAdvance(texto(m, raiz(), f, c)) + margen);
            v.faltan << falta;
        }
        if (auto* lado = d->findChild<QAbstractItemView*>(QStringLiteral("sidebar")))
            for (int f = 0; f < lado->model()->rowCount(); ++f) {
                const QModelIndex i = lado->model()->index(f, 0);
                if (lado->visualRect(i).right() >= lado->viewport()->width()) v.lado_cortado << i.data().toString();
            }
        for (int f = 0; f < m->rowCount(raiz()); ++f) {
            const Fila fila{texto(m, raiz(), f, 1), texto(m, raiz(), f, 2), texto(m, raiz(), f, 3)};
            if (texto(m, raiz(), f, 0) == QLatin1String("Fotos")) v.carpeta = fila;
            if (texto(m, raiz(), f, 0) == QLatin1String("plano.txt")) v.fichero = fila;
        }
        d->reject();
    });
    buscar.start(20);
    abrir();
    return v;
}

// The file the print dialog open now prints to, chosen as the user does: its printer
// "to a file" (the last), the folder `carpeta` typed in its box, then its "…" button;
// then the dialog is closed (accepted when `imprimir`). With `papel`, a paper printer is
// chosen before the button is pressed: the machine's printers come first in the list, a
// separator after them, as the dialog lists them (the test machine has none of its own:
// one stands in, as its first entry). A preview's print button is pressed first to open
// it. Runs in the dialogs' own loops, until they close.
class ArchivoDeImpresion {
public:
    explicit ArchivoDeImpresion(const QString& carpeta, bool imprimir = false, bool papel = false)
        : carpeta_(carpeta), imprimir_(imprimir), papel_(papel)
    {
        QObject::connect(&buscar_, &QTimer::timeout, [this] { paso(); });
        buscar_.start(20);
    }
    bool pulsado() const { return pulsado_; }

private:
    void paso()
    {
        QWidget* arriba = QApplication::activeModalWidget();
        if (auto* d = qobject_cast<QPrintDialog*>(arriba); d && !pulsado_) {
            pulsado_ = true;
            auto* impresoras = d->findChild<QComboBox*>(QStringLiteral("printers"));
            auto* nombre = d->findChild<QLineEdit*>(QStringLiteral("filename"));
            auto* boton = d->findChild<QAbstractButton*>(QStringLiteral("fileBrowser"));
            ASSERT_TRUE(impresoras && nombre && boton);
            if (impresoras->currentIndex() != impresoras->count() - 1) {
                EXPECT_TRUE(prueba::escoger(impresoras, impresoras->count() - 1));
            }
            EXPECT_TRUE(prueba::reescribir(nombre, carpeta_ + u'/'));
            if (papel_) {
                impresoras->insertItem(0, QStringLiteral("Impresora de la oficina"));
                impresoras->insertSeparator(1);
                EXPECT_TRUE(prueba::escoger(impresoras, 0));
                EXPECT_FALSE(nombre->isEnabled()) << "a paper printer prints to no file";
            }
            EXPECT_TRUE(prueba::pulsar(boton)); // returns once its file dialog is closed
            if (imprimir_) d->accept();
            else d->reject();
            return;
        }
        auto* vista = qobject_cast<QPrintPreviewDialog*>(arriba);
        if (!vista || vista_pulsada_ == pulsado_ + 1) return;
        if (pulsado_) {
            vista->reject();
            return;
        }
        vista_pulsada_ = 1;
        // Its print button, the last of its tool bar, pressed once this turn is over.
        QTimer::singleShot(0, vista->findChild<QToolBar*>()->actions().last(), &QAction::trigger);
    }

    QTimer buscar_;
    QString carpeta_;
    bool imprimir_;
    bool papel_;
    bool pulsado_ = false;
    int vista_pulsada_ = 0;
};

TEST(DialogoArchivos, HablanEspanolConLasFechasDelProgramaYColumnasQueMuestranSusTextos)
{
    ASSERT_NE(QLocale::system().language(), QLocale::Spanish) << "the suites run under the C locale";
    const prueba::Vigia vigia("los diálogos de archivos", 120);
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("Fotos"));
    QDir(dir.path()).mkdir(QStringLiteral("Otra")); // a folder's dialog lists two rows too
    QFile plano(dir.filePath(QStringLiteral("plano.txt")));
    ASSERT_TRUE(plano.open(QIODevice::WriteOnly));
    plano.write(QByteArray(1500, 'x'));
    plano.close();
    const QDateTime cuando(QDate(2026, 3, 5), QTime(14, 7));
    const timeval fechas[2] = {{time_t(cuando.toSecsSinceEpoch()), 0}, {time_t(cuando.toSecsSinceEpoch()), 0}};
    ASSERT_EQ(::utimes(QFile::encodeName(dir.filePath(QStringLiteral("Fotos"))).constData(), fechas), 0);
    // Qt keeps a dialog's column and side widths in the user's settings for the next one:
    // this test starts from none.
    for (const auto formato : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(formato, QSettings::UserScope, dir.filePath(QStringLiteral("ajustes")));
    usar_servicio_dialogos(nullptr);

    const QString en = dir.path();
    const struct {
        const char* que;
        std::function<void()> abrir;
        bool con_ficheros;
    } casos[] = {
        {"abrir", [en] { dialogos().abrir_fichero(nullptr, QStringLiteral("Logotipo"), en, QString()); }, true},
        {"guardar",
         [en] { dialogos().guardar_fichero(nullptr, QStringLiteral("Guardar"), en + QStringLiteral("/a.xlsx"), {}); },
         true},
        {"carpeta", [en] { dialogos().elegir_carpeta(nullptr, QStringLiteral("Carpeta"), en); }, false},
        // The file a print goes to, chosen in the print dialog, and in the one of a preview.
        {"imprimir",
         [en] {
             const ArchivoDeImpresion archivo(en);
             impresion().imprimir(nullptr, QStringLiteral("Prueba"), [](QPrinter&) { return true; });
             EXPECT_TRUE(archivo.pulsado());
         },
         true},
        {"vista previa",
         [en] {
             const ArchivoDeImpresion archivo(en);
             impresion().vista_previa(nullptr, QStringLiteral("Prueba"), [](QPrinter&) { return true; });
             EXPECT_TRUE(archivo.pulsado());
         },
         true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        const Visto v = abrir_y_leer(caso.abrir, en);
        EXPECT_EQ(v.cabeceras, QStringList({"Tamaño", "Tipo", "Última modificación"}));
        EXPECT_EQ(v.carpeta.tipo, QStringLiteral("Carpeta"));
        EXPECT_EQ(v.carpeta.fecha, QStringLiteral("05/03/2026 14:07"));
        if (caso.con_ficheros) {
            EXPECT_EQ(v.fichero.tamano, QStringLiteral("1,46 KiB"));
        }
        EXPECT_EQ(v.lado_cortado, QStringList());
        ASSERT_EQ(v.anchos.size(), v.faltan.size());
        for (int c = 0; c < v.anchos.size(); ++c)
            EXPECT_GE(v.anchos[c], v.faltan[c]) << v.cabeceras.value(c).toStdString();
    }
    for (const auto formato : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(formato, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

// The file chosen with the print dialog's "…" is the one printed to, as a PDF, and the
// print dialog asks about a file already there itself: the file dialog asks nothing. So
// it is when a paper printer was chosen before the button: the file chosen takes the
// printer "to a file", and the user's file is written.
TEST(DialogoArchivos, ElFicheroElegidoParaImprimirEsAlQueSeImprime)
{
    for (const bool papel : {false, true}) {
        SCOPED_TRACE(papel ? "con una impresora de papel escogida" : "con la impresora a un fichero escogida");
        const prueba::Vigia vigia("el fichero de la impresión", 120);
        QTemporaryDir dir;
        usar_servicio_impresion(nullptr);
        QTimer elegir;
        QObject::connect(&elegir, &QTimer::timeout, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            elegir.stop();
            EXPECT_TRUE(d->testOption(QFileDialog::DontConfirmOverwrite));
            auto* nombre = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(nombre, nullptr);
            EXPECT_TRUE(prueba::reescribir(nombre, QStringLiteral("salida.pdf")));
            EXPECT_TRUE(prueba::tecla(nombre, Qt::Key_Return));
        });
        elegir.start(20);
        const ArchivoDeImpresion archivo(dir.path(), true, papel);
        QString impreso;
        QPrinter::OutputFormat formato = QPrinter::NativeFormat;
        EXPECT_TRUE(impresion().imprimir(nullptr, QStringLiteral("Prueba"), [&](QPrinter& p) {
            impreso = p.outputFileName();
            formato = p.outputFormat();
            QPainter hoja;
            if (!hoja.begin(&p)) return false;
            hoja.drawText(QPointF(100, 100), QStringLiteral("Prueba"));
            return hoja.end();
        }));
        EXPECT_TRUE(archivo.pulsado());
        EXPECT_EQ(impreso, dir.filePath(QStringLiteral("salida.pdf")));
        EXPECT_EQ(formato, QPrinter::PdfFormat);
        QFile escrito(dir.filePath(QStringLiteral("salida.pdf")));
        ASSERT_TRUE(escrito.open(QIODevice::ReadOnly)) << "the user's file was not written";
        EXPECT_TRUE(escrito.read(5) == "%PDF-");
    }
}

} // namespace
