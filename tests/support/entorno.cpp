/*
 * Gives a test its own program folder, database and service doubles, and takes them away
 * afterwards. SetUp closes the shared connection and empties the program's values before pointing
 * the global paths at the temporary folder, then installs the doubles, and opens the database
 * last. TearDown closes the screens first, while the connection and doubles they may use are still
 * there. The remaining helpers handle files in that folder, random bytes and the kernel's I/O
 * figures.
 */
#include "support/entorno.h"

#include "data/rutas.h"
#include "data/valores_programa.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>

namespace velmora::prueba {

QString plantilla_bd() { return QStringLiteral(VELMORA_TEMPLATE_DB); }

void EntornoPrueba::SetUp()
{
    ASSERT_TRUE(carpeta.isValid());
    // Each test is a user of its own, well after the clicks of the one before: a click of
    // this test is never taken for the second of a double click that one began.
    QTest::lastMouseTimestamp += 2 * QTest::mouseDoubleClickInterval;
    conexion().cerrar();
    vaciar_valores_programa();
    g_rutas.carpeta_programa = carpeta.path();
    g_rutas.ruta_base_datos = ruta(QStringLiteral("database/velmora.db"));
    g_rutas.ruta_base_nueva = ruta(QStringLiteral("velmora.db"));
    impresion.carpeta = carpeta.path();
    usar_servicio_mensajes(&mensajes);
    usar_servicio_modal(&modal);
    usar_servicio_dialogos(&dialogos);
    usar_servicio_escritorio(&escritorio);
    usar_servicio_impresion(&impresion);
    if (con_base_datos) {
        ASSERT_TRUE(QDir(carpeta.path()).mkdir(QStringLiteral("database")));
        ASSERT_TRUE(QFile::copy(plantilla_bd(), g_rutas.ruta_base_datos)) << plantilla_bd().toStdString();
        // QFile::copy carries the permissions over, so a read-only template would give a database
        // that cannot be written.
        QFile::setPermissions(g_rutas.ruta_base_datos, QFile::ReadOwner | QFile::WriteOwner);
        conexion().abrir(g_rutas.ruta_base_datos);
    }
}

void EntornoPrueba::TearDown()
{
    cerrar_pantallas_abiertas();
    conexion().cerrar();
    // The doubles are members of this fixture, so the program must drop its pointers before they
    // are destroyed.
    usar_servicio_mensajes(nullptr);
    usar_servicio_modal(nullptr);
    usar_servicio_dialogos(nullptr);
    usar_servicio_escritorio(nullptr);
    usar_servicio_impresion(nullptr);
    vaciar_valores_programa();
}

QString EntornoPrueba::ruta(const QString& nombre) const { return QDir(carpeta.path()).filePath(nombre); }

void EntornoPrueba::escribir_fichero(const QString& nombre, const QByteArray& contenido) const
{
    const QString r = ruta(nombre);
    // `nombre` may include subfolders, which opening the file would not create.
    QDir().mkpath(QFileInfo(r).absolutePath());
    QFile f(r);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(contenido);
}

QByteArray EntornoPrueba::leer_fichero(const QString& nombre) const
{
    QFile f(ruta(nombre));
    // A missing file and an empty one both give an empty array.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

QByteArray binario_en_cp1252(int n)
{
    QByteArray b(n, '\0');
    for (char& c : b) {
        unsigned char u = 0;
        // Starting at 0 forces at least one draw; a refused value such as 0x81 is drawn again.
        while (u == 0 || u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D)
            u = static_cast<unsigned char>(QRandomGenerator::global()->generate());
        c = char(u);
    }
    return b;
}

QByteArray imprimibles_al_azar(int n)
{
    QByteArray b(n, 'x');
    // Position 0 keeps its 'x'. Elsewhere 0x41 is accepted, while 0x0A and 0x85 are drawn again.
    for (qsizetype i = 1; i < b.size(); ++i) {
        unsigned char u = 0;
        while (u < 0x20 || (u >= 0x7F && u < 0xA0))
            u = static_cast<unsigned char>(QRandomGenerator::global()->generate());
        b[i] = char(u);
    }
    return b;
}

qint64 cuenta_io(const char* fichero, const char* campo)
{
    QFile io(QString::fromLatin1(fichero));
    if (!io.open(QIODevice::ReadOnly)) return -1;
    // The colon makes the whole name match: "read" does not take the line of "read_bytes".
    const QByteArray clave = QByteArray(campo) + ':';
    for (const QByteArray& linea : io.readAll().split('\n'))
        if (linea.startsWith(clave)) return linea.mid(clave.size()).trimmed().toLongLong();
    return -1;
}

} // namespace velmora::prueba
