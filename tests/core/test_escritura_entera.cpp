// Files written whole or refused: a full disk leaves the old file, or none, and says why.

#include "data/ficheros.h"
#include "proceso_hijo.h"
#include "support/fallos.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace velmora::prueba {
namespace {

const QString kLleno = QStringLiteral("No queda espacio en el disco");

QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escribir(const QString& ruta, const QByteArray& bytes)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// How a disk fills: data past the free space gives a short count at write(); a file
// under Qt's 16 KB buffer is only written at the flush.
struct Llenado {
    const char* caso;
    qint64 limite;
    qsizetype bytes;
};
const Llenado kLlenados[] = {
    {"escritura corta", 4096, 100'000},
    {"volcado fallido de un fichero pequeño", 100, 1000},
};

class EscrituraEnteraTest : public ::testing::Test {
protected:
    QString ruta(const QString& nombre) const { return carpeta.filePath(nombre); }
    // The names in the folder: no temporary file may be left behind.
    QStringList nombres() const
    {
        return QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QTemporaryDir carpeta;
};

TEST_F(EscrituraEnteraTest, UnDiscoLlenoDejaElFicheroViejoIntactoYDiceQueNoQuedaEspacio)
{
    for (const Llenado& l : kLlenados) {
        SCOPED_TRACE(l.caso);
        const QString fichero = ruta(QStringLiteral("datos.txt"));
        const QByteArray viejo = "lo que había";
        escribir(fichero, viejo);
        QString causa;
        {
            DiscoLleno lleno(l.limite);
            causa = escribir_entero(fichero, QByteArray(l.bytes, 'x'));
        }
        EXPECT_EQ(causa, kLleno);
        EXPECT_EQ(leer(fichero), viejo);
        EXPECT_EQ(nombres(), QStringList{QStringLiteral("datos.txt")});
    }
}

TEST_F(EscrituraEnteraTest, UnDiscoLlenoNoDejaFicheroDondeNoHabiaNinguno)
{
    for (const Llenado& l : kLlenados) {
        for (const auto modo : {EscrituraEntera::Reemplazar, EscrituraEntera::Conservar}) {
            SCOPED_TRACE(l.caso);
            const QString fichero = ruta(QStringLiteral("nuevo.txt"));
            EscrituraEntera f(fichero, modo);
            bool escrito = false;
            {
                DiscoLleno lleno(l.limite);
                escrito = f.abrir() && f.escribir(QByteArray(l.bytes, 'x')) && f.terminar();
            }
            EXPECT_FALSE(escrito);
            EXPECT_EQ(f.causa(), kLleno);
            EXPECT_EQ(f.error(), QStringLiteral("No se ha podido escribir el fichero %1: %2.").arg(fichero, kLleno));
            EXPECT_TRUE(nombres().isEmpty()) << nombres().join(u' ').toStdString();
        }
    }
}

TEST_F(EscrituraEnteraTest, EnTrozosSeEscribeEnteroYSoloAlTerminarApareceConSuNombre)
{
    const QString fichero = ruta(QStringLiteral("pagina.html"));
    escribir(fichero, "vieja");
    EscrituraEntera f(fichero);
    ASSERT_TRUE(f.abrir());
    QByteArray todo;
    for (int i = 0; i < 50; ++i) {
        const QByteArray trozo(1000 + i, char('a' + i % 26));
        ASSERT_TRUE(f.escribir(trozo));
        todo += trozo;
    }
    EXPECT_EQ(leer(fichero), "vieja");
    ASSERT_TRUE(f.terminar()) << f.causa().toStdString();
    EXPECT_EQ(leer(fichero), todo);
    EXPECT_EQ(nombres(), QStringList{QStringLiteral("pagina.html")});
}

TEST_F(EscrituraEnteraTest, SinTerminarNadaSePublica)
{
    const QString fichero = ruta(QStringLiteral("a.txt"));
    escribir(fichero, "viejo");
    {
        EscrituraEntera f(fichero);
        ASSERT_TRUE(f.abrir());
        ASSERT_TRUE(f.escribir("nuevo"));
    }
    EXPECT_EQ(leer(fichero), "viejo");
    EXPECT_EQ(nombres(), QStringList{QStringLiteral("a.txt")});
}

TEST_F(EscrituraEnteraTest, ConservarNuncaReemplazaYElNuevoSeCreaComoCualquierFichero)
{
    const QString fichero = ruta(QStringLiteral("remesa.xml"));
    EscrituraEntera primero(fichero, EscrituraEntera::Conservar);
    ASSERT_TRUE(primero.abrir() && primero.escribir("primero") && primero.terminar()) << primero.causa().toStdString();
    EXPECT_EQ(leer(fichero), "primero");
    // A temporary file is private to its owner; the published one is made as any new file.
    escribir(ruta(QStringLiteral("referencia")), "r");
    EXPECT_EQ(QFileInfo(fichero).permissions(), QFileInfo(ruta(QStringLiteral("referencia"))).permissions());
    QFile::remove(ruta(QStringLiteral("referencia")));

    EscrituraEntera segundo(fichero, EscrituraEntera::Conservar);
    EXPECT_FALSE(segundo.abrir() && segundo.escribir("segundo") && segundo.terminar());
    EXPECT_TRUE(segundo.existia());
    EXPECT_EQ(leer(fichero), "primero");

    // Another workstation taking the name between the look and the publishing.
    const QString otro = ruta(QStringLiteral("otro.xml"));
    EscrituraEntera tercero(otro, EscrituraEntera::Conservar);
    ASSERT_TRUE(tercero.abrir() && tercero.escribir("tercero"));
    escribir(otro, "de otro puesto");
    EXPECT_FALSE(tercero.terminar());
    EXPECT_TRUE(tercero.existia());
    EXPECT_EQ(leer(otro), "de otro puesto");
    EXPECT_EQ(nombres(), (QStringList{QStringLiteral("otro.xml"), QStringLiteral("remesa.xml")}));
}

TEST_F(EscrituraEnteraTest, UnaCopiaEnUnDiscoLlenoDejaElDestinoComoEstaba)
{
    const QString origen = ruta(QStringLiteral("origen.db")), destino = ruta(QStringLiteral("destino.db"));
    escribir(origen, QByteArray(200'000, 'o'));
    escribir(destino, "destino");
    QString error;
    {
        DiscoLleno lleno(250'000); // the source is read whole, the copy cannot grow past it
        error = copiar_entero(origen, ruta(QStringLiteral("destino.db")));
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        DiscoLleno mas_lleno(50'000);
        error = copiar_entero(origen, ruta(QStringLiteral("otro.db")));
    }
    EXPECT_EQ(leer(destino), QByteArray(200'000, 'o'));
    EXPECT_EQ(
        error,
        QStringLiteral("No se ha podido escribir el fichero %1: %2.").arg(ruta(QStringLiteral("otro.db")), kLleno));
    EXPECT_FALSE(QFileInfo::exists(ruta(QStringLiteral("otro.db"))));
}

// A page rewritten in place: the new text whole, longer or shorter than the old; on a full
// disk the old text untouched and, where there was none, no file.
TEST_F(EscrituraEnteraTest, EnSuSitioSeReescribeEnteroYUnDiscoLlenoNoLoToca)
{
    const QString fichero = ruta(QStringLiteral("pagina.html"));
    for (const QByteArray& texto : {QByteArray(5000, 'a'), QByteArray("corto")}) {
        EXPECT_EQ(reescribir_en_su_sitio(fichero, texto), QString());
        EXPECT_EQ(leer(fichero), texto);
    }
    {
        DiscoLleno lleno(100);
        const QString error = reescribir_en_su_sitio(fichero, QByteArray(1000, 'b'));
        EXPECT_TRUE(error.contains(kLleno)) << error.toStdString();
        EXPECT_TRUE(error.contains(fichero)) << error.toStdString();
        EXPECT_EQ(leer(fichero), "corto");
        EXPECT_TRUE(reescribir_en_su_sitio(ruta(QStringLiteral("nueva.html")), QByteArray(1000, 'b')).contains(kLleno));
    }
    EXPECT_EQ(nombres(), QStringList{QStringLiteral("pagina.html")});
}

// A network share without fallocate (the kernel answers EOPNOTSUPP): a page is rewritten
// all the same, longer or shorter, and a full disk still leaves the old page whole.
TEST_F(EscrituraEnteraTest, SinReservaDeEspacioLaPaginaSeReescribeIgualYUnDiscoLlenoNoLaToca)
{
    const QString fichero = ruta(QStringLiteral("24-1.html"));
    escribir(fichero, QByteArray(3000, 'v'));
    const QByteArray ultimo(5000, 'b');
    ProcesoHijo hijo([&](ProcesoHijo& h) {
        if (!rechazar_llamadas({{SYS_fallocate, EOPNOTSUPP}})) return h.avisar(QStringLiteral("(sin filtro)"));
        for (const QByteArray& texto : {QByteArray(9000, 'a'), QByteArray("corto"), ultimo}) {
            const QString error = reescribir_en_su_sitio(fichero, texto);
            h.avisar(!error.isEmpty() ? error : leer(fichero) == texto ? QStringLiteral("ok") : QStringLiteral("otro"));
        }
        {
            DiscoLleno lleno(8000);
            h.avisar(reescribir_en_su_sitio(fichero, QByteArray(12'000, 'c')));
        }
        h.avisar(leer(fichero) == ultimo ? QStringLiteral("ok") : QStringLiteral("otro"));
    });
    ASSERT_TRUE(hijo.valido());
    const QString primero = hijo.esperar();
    if (primero == QStringLiteral("(sin filtro)")) GTEST_SKIP() << "no se puede rechazar fallocate";
    EXPECT_EQ(primero, QStringLiteral("ok"));
    EXPECT_EQ(hijo.esperar(), QStringLiteral("ok"));
    EXPECT_EQ(hijo.esperar(), QStringLiteral("ok"));
    EXPECT_EQ(hijo.esperar(), QStringLiteral("No se ha podido escribir el fichero %1: %2.").arg(fichero, kLleno));
    EXPECT_EQ(hijo.esperar(), QStringLiteral("ok")) << "the old page was touched";
}

// A folder that takes no new file (its new files refused here, even for root): the file is
// written in place. A write that fails half-way, or one dropped before its end, puts
// the old bytes back.
TEST_F(EscrituraEnteraTest, EscritoEnSuSitioUnFalloDevuelveElFicheroViejo)
{
    const QString fichero = ruta(QStringLiteral("config.ini"));
    const QByteArray antes = "[S]\r\nk=1\r\n" + QByteArray(2000, ';') + "\r\n";
    escribir(fichero, antes);
    const auto directa = [&](const QByteArray& bytes, bool terminar, std::optional<qint64> lleno = {}) {
        EscrituraEntera f(fichero);
        f.permitir_escritura_directa();
        if (!f.abrir()) return f.causa();
        std::optional<DiscoLleno> disco;
        if (lleno) disco.emplace(*lleno);
        if (!f.escribir(bytes) || (terminar && !f.terminar())) return f.causa();
        return QStringLiteral("ok");
    };
    ProcesoHijo hijo([&](ProcesoHijo& h) {
        constexpr unsigned sin_nombre = O_TMPFILE & ~O_DIRECTORY;
        if (!rechazar_llamadas({{SYS_openat, EACCES, 2, O_CREAT | O_EXCL, O_CREAT | O_EXCL},
                                {SYS_openat, EACCES, 2, sin_nombre, sin_nombre}}))
            return h.avisar(QStringLiteral("(sin filtro)"));
        // Past the old file's size, short of the new one.
        h.avisar(directa(QByteArray(5000, 'n'), true, 3000));
        h.avisar(leer(fichero) == antes ? QStringLiteral("igual") : QStringLiteral("cambiado"));
        h.avisar(directa("[S]\nk=2\n", false));
        h.avisar(leer(fichero) == antes ? QStringLiteral("igual") : QStringLiteral("cambiado"));
        h.avisar(directa("[S]\nk=2\n", true));
    });
    ASSERT_TRUE(hijo.valido());
    const QString lleno = hijo.esperar();
    if (lleno == QStringLiteral("(sin filtro)")) GTEST_SKIP() << "no se puede impedir crear ficheros";
    EXPECT_EQ(lleno, kLleno);
    EXPECT_EQ(hijo.esperar(), QStringLiteral("igual"));
    EXPECT_EQ(hijo.esperar(), QStringLiteral("ok"));
    EXPECT_EQ(hijo.esperar(), QStringLiteral("igual"));
    EXPECT_EQ(hijo.esperar(), QStringLiteral("ok"));
    EXPECT_EQ(leer(fichero), "[S]\nk=2\n");
    EXPECT_EQ(nombres(), QStringList{QStringLiteral("config.ini")});
}

// The disk as a whole-file write sees it: at each sync, the bytes of the file synced and
// what the file's name held then; a sync fails with `fallo` when it is set.
struct DiscoVisto {
    struct Sincronia {
        QByteArray sincronizado;
        QByteArray en_su_nombre;
    };
    explicit DiscoVisto(const QString& ruta) : anterior(g_sincronizar_fichero)
    {
        vigilada = ruta;
        vistas.clear();
        fallo = 0;
        pierde_el_final = false;
        g_sincronizar_fichero = [](int fd) {
            struct stat st {};
            QByteArray bytes;
            if (::fstat(fd, &st) == 0) bytes.resize(st.st_size);
            if (::pread(fd, bytes.data(), size_t(bytes.size()), 0) != bytes.size()) bytes = "(sin leer)";
            vistas.push_back({bytes, QFileInfo::exists(vigilada) ? leer(vigilada) : QByteArray("(ninguno)")});
            if (pierde_el_final) ::ftruncate(fd, st.st_size > 0 ? st.st_size - 1 : 0);
            if (fallo) {
                errno = fallo;
                return -1;
            }
            return ::fsync(fd);
        };
    }
    ~DiscoVisto() { g_sincronizar_fichero = anterior; }
    DiscoVisto(const DiscoVisto&) = delete;
    DiscoVisto& operator=(const DiscoVisto&) = delete;

    int (*anterior)(int);
    static inline QString vigilada;
    static inline std::vector<Sincronia> vistas;
    static inline int fallo = 0;
    static inline bool pierde_el_final = false; // the disk keeps all but the file's last byte
};

// Every byte is on the disk before the file takes its name: a crash just after the
// rename finds the new file whole, not empty.
TEST_F(EscrituraEnteraTest, ElFicheroSeSincronizaAntesDeTomarSuNombre)
{
    const QString fichero = ruta(QStringLiteral("datos.txt"));
    {
        escribir(fichero, "lo viejo");
        DiscoVisto disco(fichero);
        ASSERT_EQ(escribir_entero(fichero, "lo nuevo"), QString());
        ASSERT_EQ(disco.vistas.size(), 1u);
        EXPECT_EQ(disco.vistas[0].sincronizado, "lo nuevo");
        EXPECT_EQ(disco.vistas[0].en_su_nombre, "lo viejo");
    }
    const QString nuevo = ruta(QStringLiteral("remesa.q19"));
    {
        DiscoVisto disco(nuevo);
        EscrituraEntera f(nuevo, EscrituraEntera::Conservar);
        ASSERT_TRUE(f.abrir() && f.escribir("remesa") && f.terminar()) << f.causa().toStdString();
        ASSERT_EQ(disco.vistas.size(), 1u);
        EXPECT_EQ(disco.vistas[0].sincronizado, "remesa");
        EXPECT_EQ(disco.vistas[0].en_su_nombre, "(ninguno)");
    }
    // A disk that fails the sync: the old file stays, and the cause is said.
    {
        DiscoVisto disco(fichero);
        disco.fallo = EIO;
        EXPECT_EQ(escribir_entero(fichero, "lo otro"), QStringLiteral("El disco ha dado un error de escritura"));
        EXPECT_EQ(disco.vistas.size(), 1u);
        EXPECT_EQ(leer(fichero), "lo nuevo");
    }
    EXPECT_EQ(leer(fichero), "lo nuevo");
    EXPECT_EQ(leer(nuevo), "remesa");
    EXPECT_EQ(nombres(), (QStringList{QStringLiteral("datos.txt"), QStringLiteral("remesa.q19")}));
}

// A disk that does not keep every byte written (it says the write went through, and
// keeps one byte fewer): the file is not told written, whichever way it was written,
// and the file of that name stays as it was, or none.
TEST_F(EscrituraEnteraTest, UnFicheroQueElDiscoNoGuardaEnteroNoSeDaPorEscrito)
{
    const QString fichero = ruta(QStringLiteral("datos.txt"));
    const QString origen = ruta(QStringLiteral("origen.txt"));
    escribir(origen, "lo copiado");
    const QString nuevo = ruta(QStringLiteral("remesa.q19"));
    const QString error = QStringLiteral("El disco ha dado un error de escritura");
    const struct {
        const char* como;
        std::function<QString()> escribir;
        QString ruta;
    } casos[] = {
        {"entero", [&] { return escribir_entero(fichero, "lo nuevo"); }, fichero},
        {"copiado", [&] { return copiar_entero(origen, fichero); }, fichero},
        {"nuevo, en trozos",
         [&] {
             EscrituraEntera f(nuevo, EscrituraEntera::Conservar);
             return f.abrir() && f.escribir("reme") && f.escribir("sa") && f.terminar() ? QString() : f.causa();
         },
         nuevo},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.como);
        escribir(fichero, "lo viejo");
        DiscoVisto disco(caso.ruta);
        disco.pierde_el_final = true;
        EXPECT_TRUE(caso.escribir().contains(error));
        EXPECT_EQ(disco.vistas.size(), 1u);
    }
    EXPECT_EQ(leer(fichero), "lo viejo");
    EXPECT_EQ(nombres(), (QStringList{QStringLiteral("datos.txt"), QStringLiteral("origen.txt")}));
}

TEST(CausaErrorFichero, CadaErrorDelSistemaEnPalabrasDelUsuario)
{
    const std::pair<int, const char*> casos[] = {
        {ENOSPC, "No queda espacio en el disco"},
        {EFBIG, "No queda espacio en el disco"},
        {EDQUOT, "No queda espacio en el disco"},
        {EACCES, "No tiene permiso para escribir en esa carpeta o en ese fichero"},
        {EPERM, "No tiene permiso para escribir en esa carpeta o en ese fichero"},
        {EROFS, "El disco es de solo lectura"},
        {ENOENT, "La carpeta no existe"},
        {ENOTDIR, "Una parte de la ruta no es una carpeta"},
        {EISDIR, "Ya existe una carpeta con ese nombre"},
        {EEXIST, "Ya existe un fichero con ese nombre"},
    };
    for (const auto& [numero, texto] : casos) EXPECT_EQ(causa_error_fichero(numero), QString::fromUtf8(texto));
    // Where no errno tells, what Qt says failed, in Spanish too (Qt's own sentence is English).
    const std::pair<QFileDevice::FileError, const char*> sin_errno[] = {
        {QFileDevice::RemoveError, "No se ha podido borrar el fichero"},
        {QFileDevice::RenameError, "No se ha podido cambiar el nombre del fichero"},
        {QFileDevice::WriteError, "No se ha podido escribir en el fichero"},
        {QFileDevice::ReadError, "No se ha podido leer el fichero"},
        {QFileDevice::OpenError, "No se ha podido abrir el fichero"},
        {QFileDevice::ResizeError, "No se ha podido cambiar el tamaño del fichero"},
        {QFileDevice::CopyError, "No se ha podido copiar el fichero"},
        {QFileDevice::UnspecifiedError, "Error desconocido al escribir"},
    };
    for (const auto& [fallo, texto] : sin_errno) EXPECT_EQ(causa_error_fichero(0, fallo), QString::fromUtf8(texto));
}

// A read and a write told from one table, in Spanish whatever the errno: one the table
// lacks by its number and symbol, never the system's English text.
TEST(CausaErrorFichero, LeerYEscribirSeDicenEnEspanolSeaCualSeaElError)
{
    struct Caso {
        int numero;
        const char* escritura;
        const char* lectura;
    };
    const Caso casos[] = {
        {EACCES, "No tiene permiso para escribir en esa carpeta o en ese fichero", "no tiene permiso para leerlo"},
        {EIO, "El disco ha dado un error de escritura", "el disco ha dado un error de lectura"},
        {EISDIR, "Ya existe una carpeta con ese nombre", "es una carpeta, no un fichero"},
        {ELOOP, "Un enlace simbólico de la ruta forma un bucle (lleva a sí mismo)",
         "un enlace simbólico de la ruta forma un bucle (lleva a sí mismo)"},
        {ENAMETOOLONG, "El nombre o la ruta del fichero son demasiado largos",
         "el nombre o la ruta del fichero son demasiado largos"},
        {ESTALE, "El fichero compartido ya no está disponible", "el fichero compartido ya no está disponible"},
        {EOWNERDEAD, "Error del sistema 130 (EOWNERDEAD)", "Error del sistema 130 (EOWNERDEAD)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        EXPECT_EQ(causa_error_fichero(c.numero, QFileDevice::WriteError), QString::fromUtf8(c.escritura));
        EXPECT_EQ(causa_lectura_fichero(c.numero), QString::fromUtf8(c.lectura));
    }
    // Every errno the system has is told in Spanish: never its English sentence.
    for (int numero = 1; numero < 134; ++numero) {
        const QString ingles = QString::fromLocal8Bit(std::strerror(numero));
        EXPECT_NE(causa_error_fichero(numero), ingles) << numero;
        EXPECT_NE(causa_lectura_fichero(numero), ingles) << numero;
        EXPECT_FALSE(causa_lectura_fichero(numero).isEmpty()) << numero;
    }
}

// The last step, the rename, can fail too: a folder took the name meanwhile.
TEST_F(EscrituraEnteraTest, UnCambioDeNombreFallidoNoSeDaPorEscrito)
{
    const QString fichero = ruta(QStringLiteral("datos.txt"));
    EscrituraEntera f(fichero);
    ASSERT_TRUE(f.abrir());
    ASSERT_TRUE(f.escribir("lo nuevo"));
    ASSERT_TRUE(QDir().mkdir(fichero));
    EXPECT_FALSE(f.terminar());
    EXPECT_EQ(f.causa(), QStringLiteral("Ya existe una carpeta con ese nombre"));
    EXPECT_TRUE(QFileInfo(fichero).isDir());
    EXPECT_TRUE(nombres().isEmpty()) << nombres().join(u' ').toStdString();

    // A folder already there is refused at once, in Spanish.
    EXPECT_EQ(escribir_entero(fichero, "x"), QStringLiteral("Ya existe una carpeta con ese nombre"));
}

TEST_F(EscrituraEnteraTest, CrearCarpetaDiceSuCausa)
{
    EXPECT_EQ(crear_carpeta(ruta(QStringLiteral("nueva"))), QString());
    EXPECT_TRUE(QFileInfo(ruta(QStringLiteral("nueva"))).isDir());
    EXPECT_EQ(crear_carpeta(ruta(QStringLiteral("nueva"))), QStringLiteral("Ya existe un fichero con ese nombre"));
    EXPECT_EQ(crear_carpeta(ruta(QStringLiteral("no/hay"))), QStringLiteral("La carpeta no existe"));
}

TEST_F(EscrituraEnteraTest, UnaCarpetaSinPermisoSeDiceEnEspanol)
{
    const QString sub = ruta(QStringLiteral("cerrada"));
    ASSERT_TRUE(QDir().mkpath(sub));
    QString causa;
    {
        SinEscritura cerrada(sub);
        if (!cerrada.valido()) GTEST_SKIP() << "no se puede impedir la escritura";
        causa = escribir_entero(sub + QStringLiteral("/x.txt"), "x");
    }
    EXPECT_EQ(causa, QStringLiteral("No tiene permiso para escribir en esa carpeta o en ese fichero"));
}

// A process that has ended, for the number of a writer that is gone.
qint64 pid_terminado()
{
    QProcess p;
    p.start(QStringLiteral("true"), QStringList());
    if (!p.waitForStarted()) return 0;
    const qint64 pid = p.processId();
    p.waitForFinished(10000);
    return pid;
}

void envejecer(const QString& ruta, int dias)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-dias), QFileDevice::FileModificationTime));
}

// A program killed while writing leaves its temporary file: the next write in that folder
// removes those whose writer is gone, and nothing else, above all not a live writer's.
TEST_F(EscrituraEnteraTest, LosTemporalesDeEscritoresQueYaNoEstanSeBorranYLosDemasNo)
{
    // This machine's name, its identity and this process's number, as this program writes
    // them (in another folder: the first write in a folder is the one that looks).
    QTemporaryDir otra;
    EscrituraEntera propio(otra.filePath(QStringLiteral("propio.txt")), EscrituraEntera::Conservar);
    ASSERT_TRUE(propio.abrir());
    const QString nombre_propio = QFileInfo(propio.ruta_temporal()).fileName();
    const QStringList partes = nombre_propio.split(u'~');
    ASSERT_EQ(partes.size(), 5) << nombre_propio.toStdString();
    EXPECT_EQ(partes[0], QStringLiteral(".velmora"));
    EXPECT_EQ(partes[3], QString::number(QCoreApplication::applicationPid()));
    const QString equipo = partes[1];
    const QString identidad = partes[2];
    ASSERT_EQ(identidad.size(), 16);
    // Another machine of the same name, on a share that does not carry its lock.
    const QString ajena = QString(identidad).replace(0, 1, identidad[0] == u'0' ? u'1' : u'0');
    const auto temporal = [&](const QString& en, const QString& id, qint64 pid) {
        return QStringLiteral(".velmora~%1~%2~%3~aB3xYz").arg(en, id).arg(pid);
    };
    // As earlier versions named them, with the host's name alone.
    const auto antiguo = [&](qint64 pid) { return QStringLiteral(".velmora~%1~%2~aB3xYz").arg(equipo).arg(pid); };

    QProcess vivo; // another program of this machine, writing still
    vivo.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(vivo.waitForStarted());
    const qint64 muerto = pid_terminado();
    ASSERT_GT(muerto, 0);
    ASSERT_NE(::kill(pid_t(muerto), 0), 0);

    struct Caso {
        QString nombre;
        int dias; // since it was last written
        bool se_borra;
    };
    const Caso casos[] = {
        {temporal(equipo, identidad, muerto), 0, true},
        {temporal(equipo, identidad, vivo.processId()), 0, false},
        // A number used again: a live process of this machine that started after the
        // file was last written is not its writer.
        {temporal(equipo, identidad, vivo.processId()).replace(QStringLiteral("aB3xYz"), QStringLiteral("q1W2e3")), 3,
         true},
        {temporal(QStringLiteral("otro-puesto"), ajena, 4242), 2, true},
        {temporal(QStringLiteral("otro-puesto"), ajena, 4343), 0, false},
        // Its number is of no process here, and says nothing of the machine that wrote it.
        {temporal(equipo, ajena, muerto), 0, false},
        {antiguo(muerto), 0, false},
        {antiguo(muerto).replace(QStringLiteral("aB3xYz"), QStringLiteral("q1W2e3")), 2, true},
        {QStringLiteral(".velmora~%1~%2~%3~corto").arg(equipo, identidad).arg(muerto), 0, false},
        {QStringLiteral(".datos.txt.aB3xYz"), 0, false},
        {QStringLiteral("remesa.q19"), 0, false},
    };
    QStringList esperados{QStringLiteral("remesa2.q19")};
    for (const Caso& c : casos) {
        escribir(ruta(c.nombre), "a medias");
        if (c.dias) envejecer(ruta(c.nombre), c.dias);
        if (!c.se_borra) esperados << c.nombre;
    }

    propio.cancelar();
    EscrituraEntera siguiente(ruta(QStringLiteral("remesa2.q19")), EscrituraEntera::Conservar);
    ASSERT_TRUE(siguiente.abrir() && siguiente.escribir("nuevo") && siguiente.terminar())
        << siguiente.causa().toStdString();

    esperados.sort();
    QStringList quedan = nombres();
    quedan.sort();
    EXPECT_EQ(quedan, esperados);
    vivo.kill();
    vivo.waitForFinished();
}

// Two workstations installed with the same name: the other one's live writer has a
// temporary file named as one of this machine's, with a number no process here has. It
// holds it locked while it writes, so the clean-up here leaves it, and its file is made.
TEST_F(EscrituraEnteraTest, ElTemporalVivoDeOtroEquipoDelMismoNombreNoSeBorra)
{
    const QString destino = ruta(QStringLiteral("remesa.q19"));
    ProcesoHijo otro([&](ProcesoHijo& h) {
        EscrituraEntera f(destino, EscrituraEntera::Conservar);
        if (!f.abrir()) return h.avisar(f.causa());
        // The number it has on its own machine: none here has it.
        const QString propio = f.ruta_temporal();
        QStringList partes = QFileInfo(propio).fileName().split(u'~');
        partes[3] = QStringLiteral("999999999");
        const QString ajeno = QFileInfo(propio).dir().filePath(partes.join(u'~'));
        if (::rename(QFile::encodeName(propio).constData(), QFile::encodeName(ajeno).constData()) != 0)
            return h.avisar(QStringLiteral("(sin renombrar)"));
        h.avisar(ajeno);
        h.esperar(); // while this machine cleans the folder
        if (::rename(QFile::encodeName(ajeno).constData(), QFile::encodeName(propio).constData()) != 0)
            return h.avisar(QStringLiteral("(borrado)"));
        h.avisar(f.escribir("de otro puesto") && f.terminar() ? QStringLiteral("escrito") : f.causa());
    });
    ASSERT_TRUE(otro.valido());
    const QString ajeno = otro.esperar();
    ASSERT_TRUE(ajeno.contains(QStringLiteral("~999999999~"))) << ajeno.toStdString();
    borrar_temporales_abandonados(carpeta.path());
    EXPECT_TRUE(QFileInfo::exists(ajeno));
    otro.avisar(QStringLiteral("sigue"));
    EXPECT_EQ(otro.esperar(), QStringLiteral("escrito"));
    EXPECT_EQ(leer(destino), "de otro puesto");
    EXPECT_EQ(nombres(), QStringList{QStringLiteral("remesa.q19")});
}

} // namespace
} // namespace velmora::prueba
