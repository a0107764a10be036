// The contract document on disk and the printed contract.
#include "contracts/documento_contrato.h"
#include "contracts/informe_contrato.h"
#include "contracts/rtf.h"
#include "data/ficheros.h"
#include "data/hilo_trabajo.h"
#include "data/traspasos_contratos.h"
#include "entorno_contratos.h"
#include "support/fallos.h"
#include "support/hijo_matado.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace velmora {
namespace {

// Exercises the generation of a contract's document, from its template and rows to the file in the
// contratos folder and its hand-over to the word processor, and then the printed report of the
// same text. The tests lean on the base fixture's rows (house, client, rental, template) and on
// two recorders: `mensajes` holds the messages shown and `escritorio.procesador_textos` the paths
// opened. Tests of rewriting generate once, change the house's dni from 1111A to 9999Z and
// generate again, so old and new contents can be told apart. Both recorders accumulate, so a test
// clears them before the call it measures.
class DocumentoContratos : public prueba::EntornoContratos {
protected:
    // A file that cannot be opened reads as an empty array, the same as an empty file, so a test
    // that needs the file to be there checks that separately.
    QByteArray contenido(const QString& ruta) const
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(DocumentoContratos, ElDocumentoSeEscribeEnContratosYSeAbreEnElProcesador)
{
    const qint64 k = nuevo_contrato(plantilla);
    EXPECT_TRUE(generar_documento_contrato(QString::number(k), QStringLiteral("Vivienda Anual")));
    // The file name joins the house's number and the template's name; the contract's own number
    // takes no part in it.
    const QString doc = ruta("contratos/" + QString::number(casa) + " - Vivienda Anual.doc");
    EXPECT_EQ(escritorio.procesador_textos, QStringList{doc});
    EXPECT_TRUE(mensajes.vistos.empty());

    const QByteArray bytes = contenido(doc);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(bytes.startsWith("{\\rtf1"));
    EXPECT_TRUE(bytes.endsWith("}\r\n"));
    // Where char is signed, a byte above 127 is negative and fails here. The assertion form stops
    // at the first such byte instead of reporting every one.
    for (const char c : bytes) ASSERT_GE(c, 0) << "7-bit RTF";
    // The owner's name carries an ñ and a pair of braces. In RTF a bare brace opens or closes a
    // group, so the name reads back whole only if the braces were escaped when it was merged.
    EXPECT_TRUE(texto_de_rtf(QString::fromLatin1(bytes))
                    .contains(QStringLiteral("Propietario: Ana Peña {Ruiz} con DNI 1111A")));
}

TEST_F(DocumentoContratos, UnNombreDePlantillaRaroDaUnNombreDeFicheroLimpioYElMismoParaLaLista)
{
    // The name mixes a climb to the parent folder, a slash, a colon, quotes, a question mark and a
    // letter outside ASCII.
    const QString nombre = QStringLiteral("../Anual 1/2: \"Ñ\"?");
    // The expected path comes from the same function that other callers use, so the test checks
    // properties of that path and then that the generator writes exactly there.
    const QString esperado = ruta_documento_contrato(casa, nombre);
    EXPECT_EQ(QFileInfo(esperado).dir().dirName(), QStringLiteral("contratos"));
    // Comparing the whole folder path shows that the leading "../" did not move the file; the
    // folder's name alone would also match another folder called contratos.
    EXPECT_EQ(QFileInfo(esperado).absolutePath(), QFileInfo(ruta("contratos/x")).absolutePath());
    EXPECT_FALSE(QFileInfo(esperado).fileName().contains(u'/'));
    const qint64 k = nuevo_contrato(plantilla);
    EXPECT_TRUE(generar_documento_contrato(QString::number(k), nombre));
    EXPECT_TRUE(QFileInfo::exists(esperado));
    EXPECT_EQ(escritorio.procesador_textos, QStringList{esperado});
}

TEST_F(DocumentoContratos, UnaSegundaCombinacionReescribeElDocumento)
{
    const qint64 k = nuevo_contrato(plantilla);
    ASSERT_TRUE(generar_documento_contrato(QString::number(k), QStringLiteral("Vivienda Anual")));
    // Only the merged data changes. Contract, house and template name stay the same, so the second
    // run aims at the same path.
    ejecutar_sql(QStringLiteral("update casas set dni = '9999Z' where id = ?"), {casa});
    ASSERT_TRUE(generar_documento_contrato(QString::number(k), QStringLiteral("Vivienda Anual")));
    const QString texto = texto_de_rtf(QString::fromLatin1(contenido(ruta_documento_contrato(casa, "Vivienda Anual"))));
    EXPECT_TRUE(texto.contains(QStringLiteral("9999Z")));
    // The absence of the old dni shows that the file was replaced, not added to.
    EXPECT_FALSE(texto.contains(QStringLiteral("1111A")));
}

TEST_F(DocumentoContratos, ContratoOViviendaQueNoExistenNoEscribenNada)
{
    // The id arrives as text. An empty one and "1 or 1=1" must be refused as a whole, neither read
    // as 1 nor run as a condition. The last case is a contract row that does exist but points at
    // house casa + 40, which has its own message.
    const struct {
        QString id;
        const char* mensaje;
    } casos[] = {
        {QStringLiteral("999"), "El contrato no existe, puede que haya sido eliminado"},
        {QString(), "El contrato no existe, puede que haya sido eliminado"},
        {QStringLiteral("1 or 1=1"), "El contrato no existe, puede que haya sido eliminado"},
        {QString::number(nuevo_contrato(plantilla, casa + 40)), "La vivienda no existe, puede que haya sido eliminada"},
    };
    for (const auto& c : casos) {
        // Each round expects exactly one message, so those of the round before must go first.
        mensajes.vistos.clear();
        EXPECT_FALSE(generar_documento_contrato(c.id, QStringLiteral("Vivienda Anual")));
        ASSERT_EQ(mensajes.vistos.size(), 1u);
        EXPECT_EQ(mensajes.visto(0).texto, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(mensajes.visto(0).icono, Icono::Critico);
    }
    // Checked once after the loop, because neither the recorder nor the folder is reset between
    // rounds: this covers all four cases.
    EXPECT_TRUE(escritorio.procesador_textos.isEmpty());
    EXPECT_TRUE(QDir(ruta("contratos")).entryList(QDir::Files).isEmpty());
}

TEST_F(DocumentoContratos, UnDocumentoAbiertoEnElProcesadorNoSeReescribeNiSeAbreComoNuevo)
{
    const qint64 k = nuevo_contrato(plantilla);
    ASSERT_TRUE(generar_documento_contrato(QString::number(k), QStringLiteral("Vivienda Anual")));
    const QString doc = ruta_documento_contrato(casa, QStringLiteral("Vivienda Anual"));
    const QByteArray antes = contenido(doc);
    // LibreOffice marks an open document with a file named ".~lock.", the document's name and "#",
    // in the same folder. Here the lock names another computer as its holder, which is what sets
    // this case apart from the abandoned lock in the next test.
    escribir_fichero("contratos/.~lock." + QFileInfo(doc).fileName() + "#",
                     "Usuario,usuario,otro-puesto,14.12.2026 10:00,file:///home/usuario/.config/libreoffice/4;");
    // The first generation recorded the path too; without this the emptiness check below would
    // fail.
    escritorio.procesador_textos.clear();
    // With the data changed, a rewrite would give other bytes, so finding the old ones again
    // proves that the file was not touched.
    ejecutar_sql(QStringLiteral("update casas set dni = '9999Z' where id = ?"), {casa});

    EXPECT_FALSE(generar_documento_contrato(QString::number(k), QStringLiteral("Vivienda Anual")));
    EXPECT_EQ(contenido(doc), antes);
    EXPECT_TRUE(escritorio.procesador_textos.isEmpty());
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_TRUE(mensajes.visto(0).texto.startsWith(QStringLiteral("Ocurrió un Error: ")));
    EXPECT_TRUE(mensajes.visto(0).texto.contains(QStringLiteral("abierto")));
}

// A lock left behind by a word processor that crashed on this machine: nothing holds
// the document, so the new one is written, handed over and the stale lock goes.
TEST_F(DocumentoContratos, UnBloqueoAbandonadoNoImpideReescribirElDocumento)
{
    const qint64 k = nuevo_contrato(plantilla);
    ASSERT_TRUE(generar_documento_contrato(QString::number(k), QStringLiteral("Vivienda Anual")));
    const QString doc = ruta_documento_contrato(casa, QStringLiteral("Vivienda Anual"));
    const QString bloqueo = "contratos/.~lock." + QFileInfo(doc).fileName() + "#";
    // The second comma-separated field after the user's names is this machine's own host name, so
    // the lock can be judged here as abandoned.
    escribir_fichero(bloqueo, ("Usuario,usuario," + QSysInfo::machineHostName()
                               + ",14.12.2026 10:00,file:///home/usuario/.config/libreoffice/4;")
                                  .toUtf8());
    escritorio.procesador_textos.clear();
    ejecutar_sql(QStringLiteral("update casas set dni = '9999Z' where id = ?"), {casa});

    EXPECT_TRUE(generar_documento_contrato(QString::number(k), QStringLiteral("Vivienda Anual")));
    EXPECT_TRUE(mensajes.vistos.empty());
    EXPECT_EQ(escritorio.procesador_textos, QStringList{doc});
    EXPECT_TRUE(texto_de_rtf(QString::fromLatin1(contenido(doc))).contains(QStringLiteral("9999Z")));
    EXPECT_FALSE(QFile::exists(ruta(bloqueo)));
}

TEST_F(DocumentoContratos, UnFalloAlEscribirSeDiceYElFicheroAnteriorNoSeAbre)
{
    const qint64 k = nuevo_contrato(plantilla);
    ASSERT_TRUE(generar_documento_contrato(QString::number(k), QStringLiteral("Vivienda Anual")));
    const QString doc = ruta_documento_contrato(casa, QStringLiteral("Vivienda Anual"));
    const QByteArray antes = contenido(doc);
    escritorio.procesador_textos.clear();
    ejecutar_sql(QStringLiteral("update casas set dni = '9999Z' where id = ?"), {casa});
    {
        // The write block lasts only as long as this inner scope, so it is lifted before the
        // checks. Where it cannot take effect the test is skipped, since the generation would then
        // simply succeed.
        prueba::SinEscritura bloqueo(ruta("contratos"));
        if (!bloqueo.valido()) GTEST_SKIP() << "no se puede impedir la escritura";
        EXPECT_FALSE(generar_documento_contrato(QString::number(k), QStringLiteral("Vivienda Anual")));
    }
    EXPECT_EQ(contenido(doc), antes);
    EXPECT_TRUE(escritorio.procesador_textos.isEmpty());
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_TRUE(mensajes.visto(0).texto.startsWith(QStringLiteral("Ocurrió un Error: No se ha podido escribir")));
}

// A document already there stays byte for byte when the disk fills: a long one meets
// the full disk at a write, a short one only at the flush.
TEST_F(DocumentoContratos, UnDiscoLlenoDejaElDocumentoAnteriorIntactoYDiceQueNoQuedaEspacio)
{
    qint64 larga = 0;
    // Dropping the last character takes off the brace that closes the RTF; a paragraph of 40,000
    // letters is added and the brace is put back, which leaves a valid document far beyond the
    // 4096 limit.
    crear_plantilla(QStringLiteral("Larga"),
                    plantilla_rtf().chopped(1) + QStringLiteral("\\par %1}").arg(QString(40'000, u'x')), &larga);
    const struct {
        qint64 plantilla;
        const char* nombre;
        qint64 limite;
    } casos[] = {{larga, "Larga", 4096}, {plantilla, "Vivienda Anual", 100}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString nombre = QString::fromUtf8(c.nombre);
        const qint64 k = nuevo_contrato(c.plantilla);
        ASSERT_TRUE(generar_documento_contrato(QString::number(k), nombre));
        const QString doc = ruta_documento_contrato(casa, nombre);
        const QByteArray antes = contenido(doc);
        // A document no longer than the limit would never meet the simulated full disk, and the
        // round would prove nothing.
        ASSERT_GT(antes.size(), c.limite);
        escritorio.procesador_textos.clear();
        mensajes.vistos.clear();
        ejecutar_sql(QStringLiteral("update casas set dni = '9999Z' where id = ?"), {casa});
        {
            // The limit ends with this scope, before the database is written again and the files
            // are read.
            prueba::DiscoLleno lleno(c.limite);
            EXPECT_FALSE(generar_documento_contrato(QString::number(k), nombre));
        }
        // Puts the original dni back. Otherwise the next round's first document would already say
        // 9999Z, its update would change nothing, and equal bytes would no longer show that the
        // old file survived.
        ejecutar_sql(QStringLiteral("update casas set dni = '1111A' where id = ?"), {casa});
        EXPECT_EQ(contenido(doc), antes);
        EXPECT_TRUE(escritorio.procesador_textos.isEmpty());
        ASSERT_EQ(mensajes.vistos.size(), 1u);
        EXPECT_EQ(mensajes.vistos[0].texto, QStringLiteral("Ocurrió un Error: No se ha podido escribir el documento ")
                                                + doc + QStringLiteral(": No queda espacio en el disco"));
        // Hidden files count as well, so a temporary file left behind would show. The first round
        // leaves one document; the second adds its own to that one, which makes two.
        EXPECT_EQ(QDir(ruta("contratos")).entryList(QDir::Files | QDir::Hidden).size(), c.plantilla == larga ? 1 : 2);
    }
}

// A program killed (kill -9) while it saves a new contract with its document, on a
// save's worker connection: as its document is synced, before it takes its name, and at
// the row's commit, the document written. The database is whole, nothing is stored, no
// contract is left without its document, and the next save stores the contract with it.
TEST_F(DocumentoContratos, UnProgramaMuertoAlGuardarUnContratoNoDejaNingunoSinSuDocumento)
{
    enum Punto { AlSincronizarElDocumento, AlConfirmar };
    const QString doc = ruta_documento_contrato(casa, QStringLiteral("Vivienda Anual"));
    Contrato k;
    k.id_casa = casa;
    k.id_cliente = cliente;
    k.id_alquiler = alquiler;
    k.id_contrato = plantilla;
    for (const Punto punto : {AlSincronizarElDocumento, AlConfirmar}) {
        SCOPED_TRACE(punto == AlConfirmar ? "at the commit" : "at the document's sync");
        // The round before ended with a successful save, so its row and its document must both go.
        // A document left over would also make the commit hook kill the child at a commit made
        // before the new one was written.
        ejecutar_sql(QStringLiteral("delete from contratos"));
        QFile::remove(doc);
        // The path is read before the fork so that the child's thread can open a connection of its
        // own instead of using the parent's.
        const QString bd = conexion().ruta();
        const pid_t hijo = ::fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0) {
            // Holds the commit watch for as long as the child lives, and stays empty when the kill
            // is to come at the sync.
            std::optional<prueba::ConfirmacionVigilada> al_confirmar;
            if (punto == AlConfirmar) {
                al_confirmar.emplace([doc] {
                    // Commits made while the document does not yet exist are let through; the kill
                    // waits for the one that comes after the document is written.
                    if (QFile::exists(doc)) ::kill(::getpid(), SIGKILL);
                    return true;
                });
            } else {
                // The fork gave the child its own copy of this global, so the parent keeps the
                // real sync function for the save it makes later.
                g_sincronizar_fichero = [](int) { return ::kill(::getpid(), SIGKILL); };
            }
            // The save runs on a second thread with its own connection. Exceptions are swallowed
            // so that a failed save reaches the exit below and the parent reports it as ended, not
            // killed.
            std::thread hilo([&] {
                try {
                    const ConexionDelHilo propia(bd);
                    guardar_contrato_con_documento(k, QStringLiteral("Vivienda Anual"));
                } catch (...) {}
            });
            // If the thread returns, the child leaves at once through _exit, so it neither runs
            // the destructors copied from the parent nor goes on with the remaining tests.
            hilo.join();
            ::_exit(3); // never killed
        }
        const prueba::FinHijo fin = prueba::esperar_hijo_matado(hijo, 600);
        // A hang and a normal end are told apart, because either one would mean that the kill
        // point was never reached.
        ASSERT_NE(fin, prueba::FinHijo::Colgado) << "the save hung";
        ASSERT_EQ(fin, prueba::FinHijo::Matado) << "the save ended before it was killed";
        EXPECT_EQ(abrir_consulta(QStringLiteral("pragma integrity_check")).valor(0, 0).toString(), "ok");
        EXPECT_EQ(prueba::filas(QStringLiteral("contratos")), 0) << "a contract stored without its document";
        // A document left at the commit is whole, and named by no contract.
        if (QFile::exists(doc)) {
            const QByteArray bytes = contenido(doc);
            EXPECT_TRUE(bytes.startsWith("{\\rtf1") && bytes.endsWith("}\r\n"));
        }

        // The parent repeats the very same save. It succeeds only if the killed child left nothing
        // behind that blocks the database or the document's path.
        const ContratoGuardado g = guardar_contrato_con_documento(k, QStringLiteral("Vivienda Anual"));
        EXPECT_GT(g.id, 0);
        EXPECT_EQ(g.documento.estado, DocumentoContrato::Escrito);
        EXPECT_EQ(prueba::filas(QStringLiteral("contratos")), 1);
        EXPECT_TRUE(
            texto_de_rtf(QString::fromLatin1(contenido(doc))).contains(QStringLiteral("Inquilino: Luis Gómez")));
    }
}

TEST_F(DocumentoContratos, ElInformeMuestraElTextoCombinadoSinCodigos)
{
    const qint64 k = nuevo_contrato(plantilla);
    Informe inf = Plantilla_Contratos(k);
    // The moment is fixed so that the date line can be predicted: 9 February 2024 was a Friday.
    inf.momento = QDateTime(QDate(2024, 2, 9), QTime(10, 0));
    const Maquetacion m = inf.maquetar();
    const QStringList t = m.textos();
    EXPECT_EQ(t.value(0), QStringLiteral("viernes, 9 de febrero de 2024"));
    EXPECT_TRUE(t.contains(QStringLiteral("CONTRATO")));
    EXPECT_TRUE(t.contains(QStringLiteral("Propietario: Ana Peña {Ruiz} con DNI 1111A")));
    EXPECT_TRUE(t.contains(QStringLiteral("Renta: 356,31 euros. Inmobiliaria Sol")));
    // RTF codes begin with a backslash, so a single one in the laid-out text would mean that a
    // code was printed as text.
    for (const QString& s : t) EXPECT_FALSE(s.contains(QLatin1String("\\"))) << s.toStdString();
    // The logo's place, at the right of the header; the text under the header.
    const auto logo = m.buscar(QStringLiteral("Logotipo"));
    ASSERT_EQ(logo.size(), 1);
    const auto parrafos = m.buscar(QStringLiteral("Contenido"));
    ASSERT_EQ(parrafos.size(), 4);
    EXPECT_GT(logo[0]->caja.left(), m.buscar(QStringLiteral("Etiqueta1"))[0]->caja.right());
    EXPECT_GE(parrafos[0]->caja.top(), logo[0]->caja.bottom());
    EXPECT_LT(parrafos[0]->caja.top(), parrafos[1]->caja.top());
}

TEST_F(DocumentoContratos, UnContratoLargoOcupaVariasPaginas)
{
    QString rtf = QStringLiteral("{\\rtf1 ");
    // The clauses are numbered from 0 to 119. Finding number 119 in the layout shows that the text
    // goes on past the first page down to its end.
    for (int i = 0; i < 120; ++i)
        rtf += QStringLiteral("Cl\\'e1usula %1: el inquilino cuidar\\'e1 la vivienda.\\par ").arg(i);
    rtf += QLatin1Char('}');
    const Maquetacion m = Plantilla_Contratos(rtf).maquetar();
    EXPECT_GT(m.paginas, 1);
    EXPECT_TRUE(m.textos().contains(QStringLiteral("Cláusula 119: el inquilino cuidará la vivienda.")));
}

TEST_F(DocumentoContratos, ElInformeDeUnContratoQueNoExisteNoTieneTexto)
{
    // The screen takes the contract's number from this shared field, not from an argument, so it
    // must be set before the call.
    g_contratos.id_contrato_generado = QStringLiteral("777");
    ver_Plantilla_Contratos(nullptr);
    ASSERT_EQ(impresion.titulos, QStringList{"Contrato"});
    EXPECT_TRUE(mensajes.vistos.empty());
    // The layout may hold at most one Contenido item for a contract that does not exist.
    EXPECT_TRUE(Plantilla_Contratos(777).maquetar().buscar(QStringLiteral("Contenido")).size() <= 1);
}

} // namespace
} // namespace velmora
