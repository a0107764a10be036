#pragma once
// The documents screen shared by the records that keep files (properties, clients):
// the files of the record's folder under the data folder, added under a title,
// listed, opened and deleted. A subsystem derives one screen per record kind and
// names the record and its folder.

#include "core/cajas.h"
#include "core/pantalla.h"

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;

namespace velmora {

class Ficha_Documentos : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Documentos(const QString& nombre, QWidget* padre = nullptr);

    // The record's name shown in the title; called before the screen is shown.
    void coger_nombre(const QString& nombre) { nombre_ficha = nombre; }

    QMenu* Borrar = nullptr; // pop-up menu of the list
    QAction* Menu_Borrar = nullptr;
    QLabel* Label_Titulo = nullptr;
    QPushButton* Command_Carpeta = nullptr;
    QPushButton* Command_Opcion = nullptr;
    QGroupBox* Frame_Añadir = nullptr;
    CajaTexto* Text_Titulo = nullptr;
    CajaTexto* Text_Archivo = nullptr;
    QPushButton* Command_Examinar = nullptr;
    QPushButton* Command_Guardar = nullptr;
    QLabel* Label_ID = nullptr;
    QGroupBox* Frame_Ver = nullptr;
    QTableWidget* grid_documentos = nullptr;
    QLabel* Label_Documento = nullptr; // path of the document opened last

    QString nombre_ficha;
    QString ruta_carpeta;
    QString ruta_borrar;

    void Command_Opcion_Click();
    void Command_Examinar_Click();
    void Command_Guardar_Click();
    void Text_Titulo_Change();
    void grid_documentos_DblClick();
    void grid_documentos_MouseDown(Qt::MouseButton boton, const QPoint& global);
    void Menu_Borrar_Click();
    void Command_Carpeta_Click();
    void listar_documentos_ficha();

protected:
    void cargar() override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

    // The record: its id as the hand-over value holds it ("" or not a number: none),
    // the folder of its kind under the data folder, and what a save without record says.
    virtual QString id_ficha() const = 0;
    virtual QString subcarpeta() const = 0;
    virtual QString aviso_sin_ficha() const = 0;

private:
    void preparar_ficha_documentos();
    void carpeta_documentos_ficha();
    void fondo_archivo(const QString& color);
};

} // namespace velmora
