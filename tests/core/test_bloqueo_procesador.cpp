// When a word processor's lock file beside a document counts as the document being open.
#include "data/ficheros.h"
#include "support/entorno.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QThread>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace velmora {
namespace {

class BloqueoProcesador : public prueba::EntornoPrueba {
protected:
    QString doc() const { return ruta("Recibo.doc"); }
    QString bloqueo() const { return ruta(".~lock.Recibo.doc#"); }
    void con_bloqueo(const QString& equipo) const
    {
        escribir_fichero("Recibo.doc", "{\\rtf1 }");
        escribir_fichero(
            ".~lock.Recibo.doc#",
            ("Ana P\\,R,ana," + equipo + ",14.12.2026 10:00,file:///home/ana/.config/libreoffice/4;").toUtf8());
    }
};

TEST_F(BloqueoProcesador, SinFicheroDeBloqueoNoEstaAbierto)
{
    escribir_fichero("Recibo.doc", "x");
    EXPECT_FALSE(abierto_en_procesador(doc()));
}

// Left by a crash on this machine: nothing holds the document, the lock goes. The
// machine may be named with its domain, in any case, whichever way the system names it.
TEST_F(BloqueoProcesador, UnBloqueoDeEsteEquipoQueNadieSostieneEstaCaducadoYSeQuita)
{
    const QString equipo = QSysInfo::machineHostName();
    const QString corto = equipo.section(u'.', 0, 0);
    for (const QString& nombre : {equipo, equipo.toUpper(), QString(), corto, corto + ".oficina.local",
                                  corto.toUpper() + ".OFICINA.LOCAL", corto + ".otra.red"}) {
        con_bloqueo(nombre);
        EXPECT_FALSE(abierto_en_procesador(doc())) << nombre.toStdString();
        EXPECT_FALSE(QFile::exists(bloqueo())) << nombre.toStdString();
        EXPECT_TRUE(QFile::exists(doc()));
    }
}

TEST_F(BloqueoProcesador, UnBloqueoDeOtroEquipoCuentaComoAbierto)
{
    const QString corto = QSysInfo::machineHostName().section(u'.', 0, 0);
    for (const QString& nombre : {QStringLiteral("otro-puesto"), QStringLiteral("otro-puesto.oficina.local"),
                                  corto + "2.oficina.local", "oficina." + corto}) {
        con_bloqueo(nombre);
        EXPECT_TRUE(abierto_en_procesador(doc())) << nombre.toStdString();
        EXPECT_TRUE(QFile::exists(bloqueo())) << nombre.toStdString();
    }
}

// A process of this machine keeps the document open, as the word processor does.
TEST_F(BloqueoProcesador, UnProcesoQueSostieneElDocumentoLoMantieneAbierto)
{
    con_bloqueo(QSysInfo::machineHostName());
    QProcess p;
    p.start(QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"), QStringLiteral("exec 3<\"$0\"; echo listo; exec sleep 30"), doc()});
    ASSERT_TRUE(p.waitForStarted());
    ASSERT_TRUE(p.waitForReadyRead(10000));
    EXPECT_TRUE(abierto_en_procesador(doc()));
    EXPECT_TRUE(QFile::exists(bloqueo()));

    p.kill();
    p.waitForFinished();
    // Once the holder is gone the lock is stale.
    EXPECT_FALSE(abierto_en_procesador(doc()));
    EXPECT_FALSE(QFile::exists(bloqueo()));
}

// Looks at the machine as user `uid` while it lives (root only): that user's own
// files, and no other user's processes.
class ComoUsuario {
public:
    explicit ComoUsuario(uid_t uid) : valido_(::setegid(uid) == 0 && ::seteuid(uid) == 0) {}
    ~ComoUsuario()
    {
        if (::seteuid(0) != 0 || ::setegid(0) != 0) std::abort();
    }
    bool valido() const { return valido_; }
private:
    bool valido_;
};

// Another user of this machine has the document open: what its processes hold cannot
// be seen from here, so its lock is live. Once that user has no process left, the
// lock is stale.
TEST_F(BloqueoProcesador, UnBloqueoDeOtroUsuarioQueNoSePuedeMirarSigueVivo)
{
    if (::geteuid() != 0) GTEST_SKIP() << "hacen falta dos usuarios: se prueba como root";
    constexpr uid_t otro = 61234, yo = 61235; // users with no process on this machine
    {
        ComoUsuario como(yo);
        if (!como.valido()) GTEST_SKIP() << "no se puede cambiar de usuario";
    }
    con_bloqueo(QSysInfo::machineHostName());
    const QFile::Permissions todos = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                     | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                                     | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(carpeta.path(), todos));
    for (const QString& f : {doc(), bloqueo()}) ASSERT_EQ(::chown(QFile::encodeName(f).constData(), otro, otro), 0);

    QProcess p;
    p.setChildProcessModifier([] {
        if (::setgid(otro) != 0 || ::setuid(otro) != 0) ::_exit(1);
    });
    p.start(QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"), QStringLiteral("exec 3<\"$0\"; echo listo; exec sleep 30"), doc()});
    ASSERT_TRUE(p.waitForStarted());
    ASSERT_TRUE(p.waitForReadyRead(10000));
    {
        ComoUsuario como(yo);
        ASSERT_TRUE(como.valido());
        EXPECT_TRUE(abierto_en_procesador(doc()));
    }
    EXPECT_TRUE(QFile::exists(bloqueo()));

    p.kill();
    p.waitForFinished();
    {
        ComoUsuario como(yo);
        ASSERT_TRUE(como.valido());
        EXPECT_FALSE(abierto_en_procesador(doc()));
    }
    EXPECT_FALSE(QFile::exists(bloqueo()));
}

// A lock this user may not read is someone else's: the document counts as open, even
// with this machine's name in it, and the lock stays.
TEST_F(BloqueoProcesador, UnBloqueoQueNoSePuedeLeerCuentaComoAbierto)
{
    con_bloqueo(QSysInfo::machineHostName());
    ASSERT_TRUE(QFile::setPermissions(bloqueo(), QFile::Permissions()));
    std::optional<ComoUsuario> como;
    if (::geteuid() == 0) {
        // Root reads every file: look as a user without rights on it.
        ASSERT_TRUE(QFile::setPermissions(carpeta.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                              | QFile::ReadOther | QFile::ExeOther));
        como.emplace(61235);
        if (!como->valido()) GTEST_SKIP() << "no se puede cambiar de usuario";
    }
    QFile intento(bloqueo());
    ASSERT_FALSE(intento.open(QIODevice::ReadOnly));
    EXPECT_TRUE(abierto_en_procesador(doc()));
    EXPECT_TRUE(QFile::exists(bloqueo()));
    como.reset();
    ASSERT_TRUE(QFile::setPermissions(bloqueo(), QFile::ReadOwner | QFile::WriteOwner));
}

} // namespace
} // namespace velmora
