/*
 * Drives a form with two frames in the same place: one copies a chosen file into the record's
 * folder under a title, the other lists that folder in a grid to open or delete its files.
 * cargar() works out ruta_carpeta from the record's id, and saving, listing and opening the folder
 * all depend on it; it is empty when there is no record. File work goes through guardar_aparte or
 * leer_aparte with values held in locals, so the work itself touches no control. The grid keeps
 * each full path in hidden column 0, and ruta_borrar carries one from the right click to the
 * menu's action.
 */
#include "core/ficha_documentos.h"

#include "core/controles.h"
#include "core/grid.h"
#include "core/lectura_aparte.h"
#include "core/trabajo_aparte.h"
#include "data/base_datos.h"
#include "data/documentos.h"
#include "data/escritorio.h"
#include "data/ficheros.h"
#include "data/formatos.h"
#include "data/paleta.h"
#include "data/rutas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>

#include <cerrno>

namespace velmora {

namespace {

void error_documentos(const QString& descripcion)
{
    mensaje(QStringLiteral("Ocurrio un Error: ") + descripcion, Botones::Aceptar, Icono::Ninguno);
}

} // namespace

// Frame_Añadir and Frame_Ver get the same position and size, so one of them must be hidden at any
// moment. The form starts on the adding frame, and the text of Command_Opcion names the frame that
// is not showing.
Ficha_Documentos::Ficha_Documentos(const QString& nombre, QWidget* padre) : Pantalla(padre)
{
    setObjectName(nombre);
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Salir"), 11985, 5085);
    Borrar = new QMenu(this);
    Borrar->setObjectName(QStringLiteral("Borrar"));
    Menu_Borrar = Borrar->addAction(QString());
    Menu_Borrar->setObjectName(QStringLiteral("Menu_Borrar"));
    connect(Menu_Borrar, &QAction::triggered, this, [this] { Menu_Borrar_Click(); });

    Label_Titulo = crear_etiqueta(c, QStringLiteral("Label_Titulo"), QString(), 120, 120, 11745, 330);
    Label_Titulo->setAlignment(Qt::AlignCenter);
    QFont negrita = Label_Titulo->font();
    negrita.setBold(true);
    Label_Titulo->setFont(negrita);
    Command_Carpeta = crear_boton(c, QStringLiteral("Command_Carpeta"), QStringLiteral("Abrir Carpeta"), 120, 540, 1800,
                                  420);
    Command_Opcion = crear_boton(c, QStringLiteral("Command_Opcion"), QStringLiteral("Ver"), 10065, 540, 1800, 420);
    connect(Command_Carpeta, &QPushButton::clicked, this, [this] { Command_Carpeta_Click(); });
    connect(Command_Opcion, &QPushButton::clicked, this, [this] { Command_Opcion_Click(); });

    Frame_Añadir = crear_control<QGroupBox>(c, QStringLiteral("Frame_Añadir"), 120, 1080, 11745, 3885);
    crear_etiqueta(Frame_Añadir, QStringLiteral("Label_Text_0"), QStringLiteral("Titulo:"), 300, 630, 1000, 300);
    Text_Titulo = crear_control<CajaTexto>(Frame_Añadir, QStringLiteral("Text_Titulo"), 1380, 600, 7950, 345);
    connect(Text_Titulo, &QLineEdit::textEdited, this, [this] { Text_Titulo_Change(); });
    crear_etiqueta(Frame_Añadir, QStringLiteral("Label_Text_1"), QStringLiteral("Archivo:"), 300, 1170, 1000, 300);
    Text_Archivo = crear_control<CajaTexto>(Frame_Añadir, QStringLiteral("Text_Archivo"), 1380, 1140, 7950, 345);
    // Disabled, so a path enters only through the Examinar dialog and cannot be typed.
    Text_Archivo->setEnabled(false);
    Command_Examinar = crear_boton(Frame_Añadir, QStringLiteral("Command_Examinar"), QStringLiteral("Examinar"), 9450,
                                   1110, 1500, 405);
    Command_Guardar = crear_boton(Frame_Añadir, QStringLiteral("Command_Guardar"), QStringLiteral("Guardar"), 1380,
                                  1800, 1800, 450);
    connect(Command_Examinar, &QPushButton::clicked, this, [this] { Command_Examinar_Click(); });
    connect(Command_Guardar, &QPushButton::clicked, this, [this] { Command_Guardar_Click(); });
    Label_ID = crear_etiqueta(Frame_Añadir, QStringLiteral("Label_ID"), QString(), 8400, 3360, 3150, 330);
    Label_ID->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label_ID->setFont(negrita);

    Frame_Ver = crear_control<QGroupBox>(c, QStringLiteral("Frame_Ver"), 120, 1080, 11745, 3885);
    Frame_Ver->hide();
    grid_documentos = crear_control<QTableWidget>(Frame_Ver, QStringLiteral("grid_documentos"), 120, 300, 11505, 3150);
    Label_Documento = crear_etiqueta(Frame_Ver, QStringLiteral("Label_Documento"), QString(), 120, 3510, 11505, 270);
    grid_documentos->verticalHeader()->hide();
    // Mouse presses on a table reach its viewport and not the table itself, so a filter on
    // grid_documentos would miss the right click.
    grid_documentos->viewport()->installEventFilter(this);
    connect(grid_documentos, &QTableWidget::cellDoubleClicked, this, [this] { grid_documentos_DblClick(); });
}

// The record is asked for here and not in the constructor, because id_ficha() and subcarpeta() are
// pure virtual and can be called only once the derived screen is built.
void Ficha_Documentos::cargar()
{
    preparar_ficha_documentos();
    carpeta_documentos_ficha();
}

void Ficha_Documentos::preparar_ficha_documentos()
{
    colorear_grid(grid_documentos);
    const QString titulo = traducir(QStringLiteral("Documentos Aportados"));
    setWindowTitle(QStringLiteral("Velmora - ") + titulo);
    poner_texto_en_lineas(Label_Titulo, titulo + QStringLiteral(": ") + nombre_ficha);
    for (QWidget* w :
         std::initializer_list<QWidget*>{Frame_Añadir, Frame_Ver, Command_Opcion, Command_Guardar, Command_Examinar})
        colorear_fondo(w, g_paleta.color_fondo);
    // The pattern picks the captions whose names start with Label_Text_; Label_ID sits in the same
    // frame and is left out.
    for (QLabel* l : Frame_Añadir->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^Label_Text_"))))
        pintar_control(l, g_paleta.color_letra, QPalette::WindowText);
    colorear_fondo(Command_Carpeta, g_paleta.color_resalte);
    Frame_Añadir->setTitle(traducir(QStringLiteral("Añadir")));
    Frame_Ver->setTitle(traducir(QStringLiteral("Ver")));
}

// Leaves ruta_carpeta in one of three states: empty when the id is not a number above zero ("",
// "abc" and "0" all end so), the path returned by carpeta_documentos(), or, if that throws, the
// path put together here. For id 12 the last is subcarpeta() followed by "/12", passed through
// ruta_datos().
void Ficha_Documentos::carpeta_documentos_ficha()
{
    const QString id_texto = id_ficha();
    Label_ID->setText(id_texto);
    bool ok = false;
    const qint64 id = id_texto.toLongLong(&ok);
    // Without a record there is no folder: nothing may land in the kind's folder itself.
    if (!ok || id <= 0) {
        ruta_carpeta.clear();
        return;
    }
    try {
        // Made beside the windows when missing.
        const QString sub = subcarpeta();
        // The virtual subcarpeta() has already run on the screen's side. Capturing sub by
        // reference holds because the call hands back the lambda's own result, so the lambda has
        // ended before sub goes away.
        ruta_carpeta = guardar_aparte([&sub, id] { return carpeta_documentos(sub, id); });
    } catch (const ErrorDocumento& e) {
        // The path is kept after the error, so this does not look like a screen without a record:
        // later actions still try the folder and report their own failures.
        ruta_carpeta = ruta_datos(subcarpeta() + QLatin1Char('/') + QString::number(id));
        error_documentos(e.descripcion());
    }
}

void Ficha_Documentos::Command_Opcion_Click()
{
    // isHidden() looks at the frame's own flag; isVisible() would also be false whenever the
    // window around it is not shown.
    if (Frame_Ver->isHidden()) {
        // The list is read again at each switch, so documents saved since the last look appear.
        listar_documentos_ficha();
        Frame_Ver->show();
        Frame_Añadir->hide();
        Command_Opcion->setText(traducir(QStringLiteral("Añadir")));
    } else {
        Frame_Añadir->show();
        Frame_Ver->hide();
        Command_Opcion->setText(traducir(QStringLiteral("Ver")));
        Label_Documento->clear();
    }
}

// Rebuilds the grid from nothing. Without a folder or without documents it stops with one blank
// row whose cells have no item, which is why the handlers that read column 0 test for null first.
void Ficha_Documentos::listar_documentos_ficha()
{
    // clear() drops the items and the header texts but keeps the row and column counts, so both
    // counts and the headers are set again below.
    grid_documentos->clear();
    grid_documentos->setColumnCount(3);
    grid_documentos->setRowCount(1);
    grid_documentos->setHorizontalHeaderLabels(
        {QString(), traducir(QStringLiteral("Fecha")), traducir(QStringLiteral("Titulo"))});
    grid_documentos->setColumnWidth(0, 0);
    grid_documentos->setColumnHidden(0, true);
    grid_documentos->setColumnWidth(1, px(2000));
    grid_documentos->setColumnWidth(2, px(7500));
    if (ruta_carpeta.isEmpty()) return;
    const QString carpeta = ruta_carpeta;
    const QVector<Documento> documentos = leer_aparte([&carpeta] { return listar_documentos(carpeta); });
    if (documentos.isEmpty()) return;
    grid_documentos->setRowCount(int(documentos.size()));
    const QColor impar = color_de(g_paleta.color_fila_impar.isEmpty() ? QStringLiteral("16777215")
                                                                      : g_paleta.color_fila_impar);
    for (int f = 0; f < documentos.size(); ++f) {
        const Documento& d = documentos[f];
        const QString textos[] = {d.ruta, d.fecha, d.titulo};
        // Column 0 holds the path for the handlers and stays unpainted, being hidden.
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            // The first, third... rows: the odd rows of the striping.
            if (c > 0 && f % 2 == 0) item->setBackground(impar);
            grid_documentos->setItem(f, c, item);
        }
    }
    // The last document becomes current, in column 2 because column 0 is hidden: three documents
    // select row 2.
    poner_celda_actual(grid_documentos, int(documentos.size()) - 1, 2);
}

void Ficha_Documentos::Command_Examinar_Click()
{
    const QString fichero = dialogos().abrir_fichero(this, QString(), QString(), QString());
    // An empty answer keeps the file chosen before. The box shows native separators, which
    // Command_Guardar_Click turns back.
    if (!fichero.isEmpty()) Text_Archivo->setText(QDir::toNativeSeparators(fichero));
}

// Replaces the typed text with what titulo_valido() makes of it. The slot hangs from textEdited,
// which setText() does not emit, so the correction does not call it again.
void Ficha_Documentos::Text_Titulo_Change()
{
    const QString limpio = titulo_valido(Text_Titulo->text());
    if (limpio != Text_Titulo->text()) Text_Titulo->setText(limpio);
    Text_Titulo->setCursorPosition(int(limpio.size()));
}

void Ficha_Documentos::fondo_archivo(const QString& color)
{
    // An empty colour leaves the background as it was, so a palette entry that is not set neither
    // puts the mark on nor takes it off.
    if (color.isEmpty()) return;
    QPalette p = Text_Archivo->palette();
    p.setColor(QPalette::Base, color_de(color));
    p.setColor(QPalette::Disabled, QPalette::Base, color_de(color));
    Text_Archivo->setPalette(p);
}

// Checks run in order: title, file, record, then whether the title is accepted, and only then is
// the disk asked about an existing document. Both boxes are cleared after a successful copy alone;
// any refusal, a failure or an answer other than Si leaves them filled for another try.
void Ficha_Documentos::Command_Guardar_Click()
{
    // Takes off the mark that an earlier attempt without a file may have left.
    fondo_archivo(g_paleta.color_fila_impar);
    if (Text_Titulo->text().isEmpty()) {
        Text_Titulo->setFocus();
        return;
    }
    if (Text_Archivo->text().isEmpty()) {
        // A disabled box cannot take the focus, so colour points to what is missing.
        fondo_archivo(g_paleta.color_borrar);
        return;
    }
    // An empty path must stop here: QDir reads it as the program's working folder, and the
    // document would be looked for there.
    if (ruta_carpeta.isEmpty()) {
        error_documentos(aviso_sin_ficha());
        return;
    }
    const QString origen = QDir::fromNativeSeparators(Text_Archivo->text());
    const QString titulo = Text_Titulo->text();
    // Refused before the replace question: a title of blanks or dots names no file.
    if (const QString rechazo = rechazo_titulo(titulo); !rechazo.isEmpty()) {
        mensaje(rechazo, Botones::Aceptar, Icono::Critico);
        Text_Titulo->setFocus();
        return;
    }
    const QString carpeta = ruta_carpeta;
    // The name comes from the title and the source file together, so nombre_documento() serves
    // both the check and the question. The question appears only when that name exists.
    if (leer_aparte([&] { return existe_ruta(QDir(carpeta).filePath(nombre_documento(titulo, origen))); })
        && mensaje(QStringLiteral("Ya existe un documento con el título ")
                       + titulo_documento(nombre_documento(titulo, origen)) + QStringLiteral(". ¿Desea reemplazarlo?"),
                   Botones::SiNo)
               != Respuesta::Si)
        return;
    try {
        // Copied beside the windows.
        guardar_aparte([&] { copiar_documento(origen, carpeta, titulo); });
    } catch (const ErrorDocumento& e) {
        error_documentos(e.descripcion());
        return;
    }
    mensaje(QStringLiteral("Los datos se han guardado correctamente."), Botones::Aceptar, Icono::Informacion);
    Text_Titulo->clear();
    Text_Archivo->clear();
}

// Opens the current row's document whichever column was clicked, since the path is taken from
// column 0.
void Ficha_Documentos::grid_documentos_DblClick()
{
    const QTableWidgetItem* ruta = grid_documentos->item(grid_documentos->currentRow(), 0);
    if (!ruta || ruta->text().isEmpty()) return;
    Label_Documento->setText(QDir::toNativeSeparators(ruta->text()));
    // The reason is looked up only after opening has failed, and the lambda keeps its own copy of
    // the path instead of reading the grid.
    if (!escritorio().abrir(ruta->text()))
        mensaje(QStringLiteral("Ocurrió un Error: ") + leer_aparte([r = ruta->text()] { return texto_no_se_abre(r); }),
                Botones::Aceptar, Icono::Exclamacion);
}

bool Ficha_Documentos::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == grid_documentos->viewport() && e->type() == QEvent::MouseButtonPress) {
        auto* raton = static_cast<QMouseEvent*>(e);
        if (raton->button() == Qt::RightButton) {
            // popup() needs screen coordinates, hence the global position and not the one inside
            // the viewport.
            grid_documentos_MouseDown(raton->button(), raton->globalPosition().toPoint());
            return true; // the right button does not move the current row
        }
    }
    return Pantalla::eventFilter(objeto, e);
}

// The menu concerns the current row, which need not be the one under the pointer; its text carries
// the title so the user can see which document would go.
void Ficha_Documentos::grid_documentos_MouseDown(Qt::MouseButton boton, const QPoint& global)
{
    if (boton != Qt::RightButton) return;
    const int fila = grid_documentos->currentRow();
    const QTableWidgetItem* ruta = grid_documentos->item(fila, 0);
    if (!ruta || ruta->text().isEmpty()) return;
    // popup() returns at once and the deletion runs later from the menu's action, so the path is
    // fixed now and does not depend on the row current by then.
    ruta_borrar = ruta->text();
    poner_celda_actual(grid_documentos, fila, 2);
    const QTableWidgetItem* titulo = grid_documentos->item(fila, 2);
    Menu_Borrar->setText(QStringLiteral("Eliminar:") + QStringLiteral(" ") + (titulo ? titulo->text() : QString()));
    Borrar->popup(global);
}

void Ficha_Documentos::Menu_Borrar_Click()
{
    if (mensaje(QStringLiteral("¿Esta seguro que desea eliminar la información?"), Botones::SiNo) != Respuesta::Si
        || ruta_borrar.isEmpty())
        return;
    // The work gets this copy, because a right click can rewrite the member.
    const QString ruta = ruta_borrar;
    // Removed beside the windows.
    const QString error = guardar_aparte([&ruta] {
        // Cleared so that an older error is not reported as the cause. errno belongs to each
        // thread, so it has to be read inside this lambda, where the deletion runs.
        errno = 0;
        // A file that is already gone counts as deleted and ends in the success message.
        if (!existe_ruta(ruta) || eliminar_fichero(ruta)) return QString();
        // A failure that set no errno is reported as EACCES, since an empty text would read as
        // success.
        return causa_error_fichero(errno ? errno : EACCES);
    });
    if (!error.isEmpty()) {
        error_documentos(error);
        return;
    }
    ruta_borrar.clear();
    mensaje(QStringLiteral("Los datos se han eliminado correctamente"), Botones::Aceptar, Icono::Informacion);
    // Read again so the deleted row disappears; after the last document the blank row is left.
    listar_documentos_ficha();
}

void Ficha_Documentos::Command_Carpeta_Click()
{
    if (ruta_carpeta.isEmpty()) return;
    if (!escritorio().abrir(ruta_carpeta))
        mensaje(QStringLiteral("No se ha podido abrir la carpeta ") + QDir::toNativeSeparators(ruta_carpeta),
                Botones::Aceptar, Icono::Ninguno);
}

} // namespace velmora
