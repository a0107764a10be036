#include "main_window/cierre.h"

#include "core/cargando.h"
#include "core/grid.h"
#include "core/lectura_aparte.h"
#include "core/pantalla_retenida.h"
#include "core/servicios.h"
#include "core/trabajo_aparte.h"
#include "data/base_datos.h"
#include "data/copias.h"
#include "data/ficheros.h"
#include "data/paleta.h"
#include "data/rutas.h"
#include "data/traspasos_comunes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>

namespace velmora {

namespace {

const QString aviso_copia = QStringLiteral(
    "Ocurrio un Error: No se pudo hacer la copia de seguridad por que la base esta ocupada, cuando el "
    "programa se cierre en todos los terminales, se efectuará la copia.");

// The message of a copy that failed, and what failed when it is not another program
// holding the database (a full disk, a folder that cannot be written), as other file
// errors tell it.
QString aviso_copia_por(const QString& causa)
{
    return causa.isEmpty() ? aviso_copia : aviso_copia + QStringLiteral("\r\n") + causa;
}

// A damaged database never replaces a good copy; the user is told which it is,
// since a busy database and a damaged one call for different steps.
const QString aviso_danada = QStringLiteral(
    "Ocurrio un Error: No se pudo hacer la copia de seguridad porque la base de datos está dañada. Las copias "
    "anteriores se conservan sin cambios; avise al servicio técnico antes de seguir trabajando.");

// A database opened read-only is not copied nor compacted: the start-up said the
// program could not save anything, and a copy of it would only repeat the last one.
const QString aviso_solo_lectura = QStringLiteral(
    "La base de datos es de solo lectura: al cerrar no se han hecho las copias de seguridad ni la compactación.");

const QString titulo_compactar = QStringLiteral("Error al compactar la base de datos");

} // namespace

void (*g_copia_al_cerrar)(const QString& origen, const QString& destino) = copiar_base_datos;

void Compactar()
{
    conexion().cerrar();
    try {
        // False when another program holds the database: the next close compacts. On a
        // worker, beside the windows; the window of the caller (if any) stays as it is.
        trabajo_aparte(
            QString(), [](AvanceTrabajo&) { compactar_base_datos(ruta_datos(QStringLiteral("database/velmora.db"))); },
            [](const AvanceTrabajo&) {});
    } catch (const ErrorBD& e) {
        const auto* f = dynamic_cast<const ErrorFichero*>(&e);
        mensaje(titulo_compactar + QStringLiteral(":\n%1 %2").arg(f ? f->numero() : 0).arg(e.descripcion()),
                Botones::Aceptar, Icono::Exclamacion, titulo_compactar);
        mensaje(QStringLiteral(" *** Error al compactar la base de datos ***"), Botones::Aceptar, Icono::Ninguno);
    }
}

QString dia_abreviado(const QDate& fecha)
{
    static const char* const dias[] = {"lun", "mar", "mié", "jue", "vie", "sáb", "dom"};
    const int d = fecha.dayOfWeek();
    return d >= 1 && d <= 7 ? QString::fromUtf8(dias[d - 1]) : QString();
}

bool preguntar_cierre(QWidget*)
{
    return mensaje(QStringLiteral("¿Realmente desea cerrar el programa?"), Botones::AceptarCancelar, Icono::Ninguno)
           == Respuesta::Aceptar;
}

int cerrar_programa(QWidget* padre)
{
    form_cerrando ventana(padre);
    ventana.show();
    ventana.ProgressBar1->setMaximum(5);
    // The window and the hourglass are on screen before the first step.
    esperar_en_pantalla(&ventana);

    // The file and its permissions, looked at beside the windows. (A file gone meanwhile,
    // or one the reader cannot open again, is no read-only database: its copy fails with
    // the message.)
    bool solo_lectura = false;
    if (const ConexionBD& compartida = conexion(); compartida.abierta()) {
        try {
            solo_lectura = leer_aparte(
                [&compartida] { return existe_ruta(compartida.ruta()) && !compartida.se_puede_escribir(); });
        } catch (const ErrorBD&) {}
    }
    conexion().cerrar();
    ventana.paso(QString(), 1);
    if (solo_lectura) {
        mensaje(aviso_solo_lectura, Botones::Aceptar, Icono::Exclamacion);
        ventana.paso(QStringLiteral("Cerrando..."), 5);
        return 0;
    }

    // The copies run on a worker, beside the windows: the window shows each step as the
    // worker reaches it, and the windows keep answering while the disk takes a copy.
    const QString dia = dia_abreviado(QDate::currentDate());
    const auto mostrar = [&](const AvanceTrabajo& a) {
        const int valor = int(a.hechos());
        const QString texto = valor >= 2 ? QStringLiteral("Copia DB - (") + dia + u')' : ventana.Label_Cerrar->text();
        if (ventana.Label_Cerrar->text() != texto) ventana.Label_Cerrar->setText(texto);
        if (ventana.ProgressBar1->value() != valor) ventana.ProgressBar1->setValue(valor);
    };
    try {
        trabajo_aparte(
            QString(),
            [&](AvanceTrabajo& a) {
                a.poner_hechos(1);
                const QString origen = ruta_datos(QStringLiteral("database/velmora.db"));
                crear_carpeta_datos(QStringLiteral("copia"));
                g_copia_al_cerrar(origen, ruta_datos(QStringLiteral("copia/velmora_copia.db")));
                a.poner_hechos(2);
                crear_carpeta_datos(QStringLiteral("copia/") + dia);
                a.poner_hechos(3);
                g_copia_al_cerrar(origen, ruta_datos(QStringLiteral("copia/%1/velmora.db").arg(dia)));
            },
            mostrar);
    } catch (const ErrorFichero& e) {
        if (e.danada()) mensaje(aviso_danada, Botones::Aceptar, Icono::Ninguno);
        else mensaje(aviso_copia_por(e.ocupada() ? QString() : e.descripcion()), Botones::Aceptar, Icono::Ninguno);
        return 1;
    } catch (const ErrorBD& e) {
        mensaje(aviso_copia_por(e.descripcion()), Botones::Aceptar, Icono::Ninguno);
        return 1;
    } catch (const std::exception& e) {
        // Whatever went wrong, the program still ends (the main window is gone).
        mensaje(aviso_copia_por(QString::fromUtf8(e.what())), Botones::Aceptar, Icono::Ninguno);
        return 1;
    } catch (...) {
        mensaje(aviso_copia, Botones::Aceptar, Icono::Ninguno);
        return 1;
    }

    if (g_rutas.carpeta_datos.isEmpty()) {
        ventana.paso(QStringLiteral("Compactando..."), 4);
        Compactar();
    }
    ventana.paso(QStringLiteral("Cerrando..."), 5);
    return 0;
}

// ---------------------------------------------------------------------------
// form_cerrando

form_cerrando::form_cerrando(QWidget* padre) : Pantalla(padre), principal_(padre)
{
    setObjectName(QStringLiteral("form_cerrando"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    resize(px(5115), px(1545));

    auto* marco = new QFrame(this);
    marco->setObjectName(QStringLiteral("Frame1"));
    marco->setFrameShape(QFrame::NoFrame);
    marco->setGeometry(px(-15), px(-15), px(5100), px(1515));
    marco->setAutoFillBackground(true);

    auto* borde = new QFrame(marco);
    borde->setObjectName(QStringLiteral("Shape2"));
    borde->setGeometry(px(75), px(75), px(4980), px(1395));
    borde->setStyleSheet(QStringLiteral("#Shape2 { border: 3px solid white; background: transparent; }"));

    auto* dibujo = new QLabel(marco);
    dibujo->setObjectName(QStringLiteral("Picture1"));
    dibujo->setGeometry(px(330), px(195), px(765), px(705));
    dibujo->setAlignment(Qt::AlignCenter);
    dibujo->setPixmap(style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(40, 40));

    Label_Cerrar = new QLabel(QStringLiteral("Creando Copia DB..."), marco);
    Label_Cerrar->setObjectName(QStringLiteral("Label_Cerrar"));
    Label_Cerrar->setGeometry(px(1155), px(210), px(3795), px(675));
    QFont letra(QStringLiteral("Verdana"));
    letra.setPointSizeF(14.25);
    letra.setBold(true);
    Label_Cerrar->setFont(letra);
    Label_Cerrar->setAttribute(Qt::WA_TranslucentBackground);

    ProgressBar1 = new QProgressBar(marco);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(px(315), px(975), px(4575), px(375));
    ProgressBar1->setTextVisible(false);

    if (const QScreen* s = QApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

void form_cerrando::cargar()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    cursor_ = true;
    QPalette p = Label_Cerrar->palette();
    p.setColor(QPalette::WindowText, color_de(g_paleta.color_letra_titulo));
    Label_Cerrar->setPalette(p);
    g_comun.total_registros = QStringLiteral("0");
    setWindowTitle(Label_Cerrar->text());
    iniciar_progreso();
}

void form_cerrando::iniciar_progreso()
{
    if (auto* marco = findChild<QFrame*>(QStringLiteral("Frame1"))) {
        QPalette p = marco->palette();
        p.setColor(QPalette::Window,
                   color_de(g_paleta.color_fondo.isEmpty() ? QStringLiteral("16777215") : g_paleta.color_fondo));
        marco->setPalette(p);
    }
    ProgressBar1->setVisible(true);
    ProgressBar1->setMinimum(0);
    ProgressBar1->setValue(0);
    if (g_comun.total_registros.isEmpty() || g_comun.total_registros == QLatin1String("0"))
        g_comun.total_registros = QStringLiteral("1");
    ProgressBar1->setMaximum(g_comun.total_registros.toInt());
}

void form_cerrando::paso(const QString& texto, int valor)
{
    if (!texto.isEmpty()) Label_Cerrar->setText(texto);
    ProgressBar1->setValue(valor);
    repaint();
    // No click reaches the main window while its database is copied and closed.
    atender_sin_entrada();
    atender_sin_entrada();
}

form_cerrando::~form_cerrando()
{
    if (principal_) principal_->setEnabled(true);
    if (cursor_) QApplication::restoreOverrideCursor();
}

void form_cerrando::keyPressEvent(QKeyEvent* e)
{
    e->accept(); // the steps run to their end
}

void form_cerrando::closeEvent(QCloseEvent* e)
{
    e->ignore(); // closes with the shut-down, not before
}

} // namespace velmora
