#include "core/instalacion.h"

#include "core/grid.h"
#include "core/lectura_aparte.h"
#include "core/pantalla_retenida.h"
#include "core/servicios.h"
#include "core/trabajo_aparte.h"
#include "data/acceso_disco.h"
#include "data/copias.h"
#include "data/ficheros.h"
#include "data/formatos.h"
#include "data/huella_esquema.h"
#include "data/llamada_diferida.h"
#include "data/paleta.h"
#include "data/registro_fallos.h"
#include "data/rutas.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <cerrno>
#include <optional>

namespace velmora {

namespace {

const QString aviso_en_uso = QStringLiteral(
    "Ocurrió un Error al Actualizar, probablemente la base de datos este en uso. Cierre el programa e "
    "inténtelo de nuevo. Si el problema persiste reinicie el ordenador.");

// Work on the installation's files beside the windows, under the caller's own window (the
// installation screen) or none: its exception is thrown here.
void en_esta_ventana(const std::function<void()>& trabajo)
{
    trabajo_aparte(
        QString(), [&](AvanceTrabajo&) { trabajo(); }, [](const AvanceTrabajo&) {});
}

void escribir_inicio_conf()
{
    // A start-up note that fails to be written is written again at the next start.
    escribir_entero(ruta_programa(QStringLiteral("inicio.conf")), texto_inicio_conf().toUtf8() + "\r\n");
}

// Copies the template `origen` to `destino` through a temporary name, so a
// half-written copy never stands under the database's name; the copy is writable.
void copiar_plantilla(const QString& origen, const QString& destino)
{
    const QString temporal = destino + QStringLiteral(".nuevo");
    if (const QString error = copiar_entero(origen, temporal); !error.isEmpty()) throw ErrorFichero(0, error);
    anadir_permisos(temporal, QFile::ReadOwner | QFile::WriteOwner);
    try {
        reemplazar_fichero(temporal, destino);
    } catch (...) {
        eliminar_fichero(temporal);
        throw;
    }
}

// The template's schema is newer than this program's: applying it would give a
// database this program refuses.
bool plantilla_mas_reciente()
{
    const auto v = version_base_datos(g_rutas.ruta_base_nueva);
    return v && v->numero > version_programa().numero;
}

ResultadoInstalacion instalar(const QString& carpeta_bd)
{
    try {
        en_esta_ventana([&] {
            // A template newer than the program stays unused: the database is built from
            // the program's own schema instead.
            const bool propia = plantilla_mas_reciente();
            QTemporaryDir temporal;
            const QString causa_carpeta = crear_carpeta(carpeta_bd);
            const bool creada = causa_carpeta.isEmpty();
            try {
                if (!creada)
                    throw ErrorFichero(
                        0, QStringLiteral("No se puede crear la carpeta \"%1\": %2.").arg(carpeta_bd, causa_carpeta));
                QString origen = g_rutas.ruta_base_nueva;
                if (propia) {
                    if (!temporal.isValid())
                        throw ErrorFichero(
                            EIO,
                            QStringLiteral("No se puede crear una carpeta temporal: %1.").arg(temporal.errorString()),
                            ErrorFichero::Origen::Sistema);
                    origen = temporal.filePath(QStringLiteral("velmora.db"));
                    crear_base_desde_esquema(esquema_programa(), origen);
                }
                copiar_plantilla(origen, g_rutas.ruta_base_datos);
            } catch (const ErrorBD&) {
                // The folder goes too, so the next start tries the installation again.
                if (creada) quitar_carpeta_vacia(carpeta_bd);
                throw;
            }
            if (!propia) eliminar_fichero(g_rutas.ruta_base_nueva);
            escribir_inicio_conf();
        });
    } catch (const ErrorBD& e) {
        mensaje(QStringLiteral("No se ha podido instalar la base de datos: %1\nEl programa se cerrará.")
                    .arg(e.descripcion()),
                Botones::Aceptar, Icono::Critico);
        return ResultadoInstalacion::Fallida;
    }
    return ResultadoInstalacion::Instalada;
}

ResultadoInstalacion actualizar(const std::function<void(PasoInstalacion)>& aviso)
{
    en_esta_ventana(escribir_inicio_conf);
    if (aviso) aviso(PasoInstalacion::Actualizando);
    if (!actualizar_base(g_rutas.ruta_base_datos, g_rutas.ruta_base_nueva, ruta_programa(QStringLiteral("copia"))))
        return ResultadoInstalacion::Fallida;
    // When it stays, the next start finds the same version and removes it.
    en_esta_ventana([] { eliminar_fichero(g_rutas.ruta_base_nueva); });
    return ResultadoInstalacion::Actualizada;
}

} // namespace

QString texto_inicio_conf()
{
    return QStringLiteral("\"###NO EDITE EL ARCHIVO MANUALMENTE PUEDE AFECTAR AL FUNCIONAMIENTO DEL SISTEMA###\"");
}

bool hay_plantilla_nueva() { return existe_fichero(g_rutas.ruta_base_nueva); }

bool descartar_plantilla_sin_cambios()
{
    const auto nueva = version_base_datos(g_rutas.ruta_base_nueva);
    const auto viva = version_base_datos(g_rutas.ruta_base_datos);
    if (!nueva || !viva) return false;
    if (*nueva != *viva && nueva->numero >= viva->numero) return false;
    eliminar_fichero(g_rutas.ruta_base_nueva); // when it stays, the next start tries again
    return true;
}

QString nombre_copia_fechada(const QString& carpeta, const QDateTime& ahora)
{
    const QDir d(carpeta);
    const QString dia = ahora.date().toString(QStringLiteral("dd-MM-yyyy"));
    QString nombre = QStringLiteral("velmora%1.db").arg(dia);
    if (!existe_ruta(d.filePath(nombre))) return d.filePath(nombre);
    nombre = QStringLiteral("velmora%1-%2").arg(dia, ahora.time().toString(QStringLiteral("HHmmss")));
    QString r = d.filePath(nombre + QStringLiteral(".db"));
    for (int n = 2; existe_ruta(r); ++n) r = d.filePath(QStringLiteral("%1-%2.db").arg(nombre).arg(n));
    return r;
}

bool actualizar_base(const QString& ruta, const QString& plantilla, const QString& carpeta_copias,
                     const QString& titulo_espera)
{
    QString copia;
    QStringList perdidos;
    try {
        // The copies' folder, the copy, the carrying of every row and the compaction take
        // seconds at a large agency: on a worker, beside the windows, under the caller's
        // window or the loading window.
        trabajo_aparte(
            titulo_espera,
            [&](AvanceTrabajo&) {
                if (!existe_carpeta(carpeta_copias))
                    if (const QString causa = crear_carpeta(carpeta_copias); !causa.isEmpty())
                        throw ErrorFichero(
                            0, QStringLiteral("No se puede crear la carpeta \"%1\": %2.").arg(carpeta_copias, causa));
                copia = nombre_copia_fechada(carpeta_copias, QDateTime::currentDateTime());
                perdidos = actualizar_esquema(ruta, plantilla, copia);
                // The rows were copied into new pages: the file is about twice its size until
                // compacted, and in network mode no close compacts it. Another program that
                // holds the database leaves it for later, quietly.
                try {
                    compactar_base_datos(ruta, 2000);
                } catch (const ErrorBD& e) {
                    registrar_fallo(e);
                    // The update stands; a later close compacts.
                }
            },
            titulo_espera.isEmpty() ? std::function<void(const AvanceTrabajo&)>([](const AvanceTrabajo&) {}) : nullptr);
    } catch (const ErrorTraspaso& e) {
        mensaje(QStringLiteral("No se han podido pasar los datos a la nueva base de datos: %1\n"
                               "La base de datos no se ha modificado y la actualización se intentará de nuevo "
                               "en el próximo inicio. El programa se cerrará.")
                    .arg(acortar_texto(e.descripcion())),
                Botones::Aceptar, Icono::Critico);
        return false;
    } catch (const ErrorBD& e) {
        // Any other cause than the lock is said after the usual sentence.
        const auto* f = dynamic_cast<const ErrorFichero*>(&e);
        mensaje(f && f->ocupada() ? aviso_en_uso : aviso_en_uso + u'\n' + e.descripcion(), Botones::Aceptar,
                Icono::Ninguno);
        return false;
    }
    if (!perdidos.isEmpty())
        mensaje(QStringLiteral("La nueva versión de la base de datos ya no guarda estos datos: %1.\n"
                               "Se conservan en la copia \"%2\".")
                    .arg(acortar_texto(perdidos.join(QStringLiteral(", "))), QDir::toNativeSeparators(copia)),
                Botones::Aceptar, Icono::Exclamacion);
    return true;
}

void quitar_restos()
{
    // Only names this program writes, matched exactly (case included): a file of
    // the user's beside them stays.
    static const QRegularExpression de_bd(QStringLiteral("^(velmora\\.db\\.nuevo|DBT_\\d{4}\\.db)(-journal)?$"));
    static const QRegularExpression de_copia(QStringLiteral("^velmora[^/]*\\.db\\.\\d+-\\d+\\.tmp(-journal)?$"));
    for (const QFileInfo& f :
         listar_carpeta(QFileInfo(g_rutas.ruta_base_datos).absolutePath(), {}, QDir::Files | QDir::Hidden))
        if (de_bd.match(f.fileName()).hasMatch()) eliminar_fichero(f.filePath());

    const QDateTime limite = QDateTime::currentDateTime().addSecs(-600);
    QStringList carpetas = {ruta_programa(QStringLiteral("copia"))};
    if (!g_rutas.carpeta_datos.isEmpty()) carpetas << ruta_datos(QStringLiteral("copia"));
    for (const QString& c : carpetas) {
        QStringList dentro = {c};
        for (const QFileInfo& d : listar_carpeta(c, {}, QDir::Dirs | QDir::NoDotAndDotDot)) dentro << d.filePath();
        for (const QString& d : dentro)
            for (const QFileInfo& f : listar_carpeta(d, {}, QDir::Files | QDir::Hidden))
                if (de_copia.match(f.fileName()).hasMatch() && f.lastModified() < limite)
                    eliminar_fichero(f.absoluteFilePath());
    }
}

QByteArray esquema_programa()
{
    QFile f(QStringLiteral(":/esquema/schema.sql"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

VersionEsquema version_programa()
{
    static const VersionEsquema v = [] {
        const QByteArray sql = esquema_programa();
        const QRegularExpression numero(QStringLiteral("^\\s*PRAGMA\\s+user_version\\s*=\\s*(\\d+)"),
                                        QRegularExpression::MultilineOption
                                            | QRegularExpression::CaseInsensitiveOption);
        return VersionEsquema{numero.match(QString::fromUtf8(sql)).captured(1).toInt(),
                              huella_esquema({sql.constData(), size_t(sql.size())})};
    }();
    return v;
}

bool comprobar_version_base_datos()
{
    const QString ruta = conexion().ruta();
    const auto base = leer_aparte([&] { return version_base_datos(ruta); });
    const VersionEsquema programa = version_programa();
    if (!base || base->numero == programa.numero) return true; // unreadable: the first query says why
    if (base->numero > programa.numero) {
        conexion().cerrar();
        mensaje(QStringLiteral("La base de datos \"%1\" es de una versión más reciente del programa "
                               "(versión %2; este equipo tiene la versión %3).\n"
                               "Actualice el programa en este equipo antes de usarla. El programa se cerrará.")
                    .arg(acortar_texto(QDir::toNativeSeparators(ruta)))
                    .arg(base->numero)
                    .arg(programa.numero),
                Botones::Aceptar, Icono::Critico);
        return false;
    }
    conexion().cerrar();
    // Once per new version of the program, as the old program leaves its place: the new
    // schema's file is made here, and the update itself runs beside the windows.
    DiscoPermitido preparacion("la preparación de la actualización de la base de datos");
    QTemporaryDir carpeta;
    const QString plantilla = carpeta.filePath(QStringLiteral("velmora.db"));
    try {
        if (!carpeta.isValid())
            throw ErrorFichero(EIO, QStringLiteral("No se puede crear una carpeta temporal."),
                               ErrorFichero::Origen::Sistema);
        crear_base_desde_esquema(esquema_programa(), plantilla);
    } catch (const ErrorBD& e) {
        mensaje(QStringLiteral(
                    "No se ha podido preparar la actualización de la base de datos: %1\nEl programa se cerrará.")
                    .arg(acortar_texto(e.descripcion())),
                Botones::Aceptar, Icono::Critico);
        return false;
    }
    // The copy goes beside the database it was taken from: the shared folder's
    // copia/ in network mode.
    if (!actualizar_base(ruta, plantilla, ruta_datos(QStringLiteral("copia")),
                         QStringLiteral("Actualizando Base de Datos ...")))
        return false;
    try {
        conexion().abrir(ruta);
    } catch (const ErrorBD& e) {
        mensaje(QStringLiteral("No se ha podido abrir la base de datos \"%1\":\n%2\nEl programa se cerrará.")
                    .arg(acortar_texto(QDir::toNativeSeparators(ruta)), e.descripcion()),
                Botones::Aceptar, Icono::Critico);
        return false;
    }
    return true;
}

ResultadoInstalacion instalar_o_actualizar(const std::function<void(PasoInstalacion)>& aviso)
{
    const QString carpeta_bd = QFileInfo(g_rutas.ruta_base_datos).absolutePath();
    bool instalada = false;
    en_esta_ventana([&] { instalada = existe_carpeta(carpeta_bd); });
    if (!instalada) {
        if (aviso) aviso(PasoInstalacion::Instalando);
        return instalar(carpeta_bd);
    }
    return actualizar(aviso);
}

bool ejecutar_actualizar()
{
    // The template's and the database's versions, read beside the windows.
    std::optional<int> mas_reciente; // the newer template's version
    bool instalada = false, sin_cambios = false;
    en_esta_ventana([&] {
        if (plantilla_mas_reciente()) {
            mas_reciente = version_base_datos(g_rutas.ruta_base_nueva)->numero;
            instalada = existe_carpeta(QFileInfo(g_rutas.ruta_base_datos).absolutePath());
        } else {
            sin_cambios = descartar_plantilla_sin_cambios();
        }
    });
    if (mas_reciente) {
        mensaje(QStringLiteral("La plantilla de la base de datos \"%1\" es de una versión más reciente del programa "
                               "(versión %2; este equipo tiene la versión %3) y no se ha aplicado.\n"
                               "Actualice el programa en este equipo para usarla.")
                    .arg(acortar_texto(QDir::toNativeSeparators(g_rutas.ruta_base_nueva)))
                    .arg(*mas_reciente)
                    .arg(version_programa().numero),
                Botones::Aceptar, Icono::Exclamacion);
        // An installed database stays as it is; a first installation takes the
        // program's own schema.
        if (instalada) return true;
    } else if (sin_cambios) {
        return true;
    }
    Actualizar pantalla;
    ejecutar_modal(pantalla);
    return pantalla.resultado() != ResultadoInstalacion::Fallida;
}

// ---------------------------------------------------------------------------
// Actualizar

Actualizar::Actualizar(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Actualizar"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Actualizando Velmora"));
    setFixedSize(px(7065), px(2490));

    auto* dibujo = new QLabel(this);
    dibujo->setObjectName(QStringLiteral("Image1"));
    dibujo->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(48, 48));
    dibujo->setGeometry(px(240), px(600), px(1000), px(1000));
    dibujo->setAlignment(Qt::AlignCenter);

    QFont titulo(QStringLiteral("Verdana"));
    titulo.setPointSizeF(12);
    titulo.setBold(true);

    Label_Titulo = new QLabel(QStringLiteral("Instalando Base de Datos..."), this);
    Label_Titulo->setObjectName(QStringLiteral("Label_Titulo"));
    Label_Titulo->setFont(titulo);
    Label_Titulo->setAlignment(Qt::AlignCenter);
    Label_Titulo->setGeometry(px(120), px(240), px(6825), px(420));

    auto* aviso = new QLabel(QStringLiteral("No apague ni reinicie su equipo"), this);
    aviso->setObjectName(QStringLiteral("Label1"));
    QFont pequena(QStringLiteral("Verdana"));
    pequena.setPointSizeF(8.25);
    pequena.setBold(true);
    aviso->setFont(pequena);
    aviso->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    aviso->setGeometry(px(1500), px(1020), px(5325), px(420));

    Label_Tabla = new QLabel(QStringLiteral("Instalando"), this);
    Label_Tabla->setObjectName(QStringLiteral("Label_Tabla"));
    QFont tabla = titulo;
    tabla.setItalic(true);
    Label_Tabla->setFont(tabla);
    Label_Tabla->setAlignment(Qt::AlignCenter);
    Label_Tabla->setGeometry(px(120), px(1800), px(6825), px(420));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(20);
    connect(Timer1, &QTimer::timeout, this, &Actualizar::Timer1_Timer);

    if (const QScreen* s = QApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        move(r.center() - rect().center());
    }
}

void Actualizar::activar()
{
    if (hecho_) return;
    hecho_ = true;

    // The background (color_fondo) is the base screen's; the title takes the accent.
    if (!g_paleta.color_cabecera.isEmpty()) {
        QPalette p = Label_Titulo->palette();
        p.setColor(QPalette::WindowText, color_de(g_paleta.color_cabecera));
        Label_Titulo->setPalette(p);
    }
    // Shown by exec(), the window reaches the screen only after this step: the work
    // waits for it, so that the warning and the captions are read while it runs.
    if (isVisible()) diferir(this, [this] { trabajar(); });
    else trabajar();
}

void Actualizar::trabajar()
{
    if (QWindow* w = windowHandle()) {
        QElapsedTimer espera;
        espera.start();
        while (!w->isExposed() && espera.elapsed() < 2000) {
            atender_sin_entrada();
            QThread::msleep(5);
        }
    }
    repaint();

    resultado_ = instalar_o_actualizar([this](PasoInstalacion paso) {
        if (paso == PasoInstalacion::Instalando) {
            setWindowTitle(QStringLiteral("Instalando Velmora"));
            Label_Titulo->setText(QStringLiteral("Instalando Base de Datos ..."));
        } else {
            Label_Titulo->setText(QStringLiteral("Se ha detectado una Actualizacion del Sistema"));
            Label_Tabla->setText(QStringLiteral("Actualizando Base de Datos ..."));
        }
        repaint();
    });
    if (resultado_ == ResultadoInstalacion::Instalada) creada = QStringLiteral("1");

    if (resultado_ == ResultadoInstalacion::Fallida) {
        // The program ends: nothing to wait for.
        diferir(this, [this] { reject(); });
        return;
    }
    contador_ = 0;
    Timer1->start();
}

void Actualizar::Timer1_Timer()
{
    ++contador_;
    if (contador_ < 200) ++contador_;
    if (contador_ == 200) {
        Timer1->stop();
        accept();
    }
}

void Actualizar::keyPressEvent(QKeyEvent* e)
{
    // Nothing closes the screen while it works; it closes itself.
    e->accept();
}

void Actualizar::paintEvent(QPaintEvent* e)
{
    Pantalla::paintEvent(e);
    QPainter p(this);
    p.setPen(QPen(Qt::black, 3));
    p.drawRect(rect().adjusted(1, 1, -2, -2));
}

} // namespace velmora
