-- Horalis database: every table and column the system reads or writes.
--
-- Loads into an empty database of any name (no database name appears here). Text is
-- Windows-1252, which the server calls latin1; every table says so, whatever the server's
-- default. Logical columns are TINYINT(1) and nothing read as a number is a TINYINT; times
-- of day are CHAR(5) "HH:MM"; a missing date is NULL, which reads as the empty date.
--
-- The file is UTF-8 like every source: db::run_script_file converts it for the connection;
-- the command-line client needs --default-character-set=utf8mb4.

-- Users and their rights, maintained by the company's administration. One logical column
-- per right, named by the right's code (see nombre_accesos).
CREATE TABLE usuarios (
  usuario                       VARCHAR(15)  NOT NULL,
  clave                         VARCHAR(41)  NOT NULL DEFAULT '',  -- the server's password() hash
  l_activo                      TINYINT(1)   NOT NULL DEFAULT 0,
  acc_sistema_horalis3          TINYINT(1)   NOT NULL DEFAULT 0,
  l_full_accesos                TINYINT(1)   NOT NULL DEFAULT 0,
  acc_config_horalis            TINYINT(1)   NOT NULL DEFAULT 0,
  acc_add_asignaciones_horalis  TINYINT(1)   NOT NULL DEFAULT 0,
  acc_add_manual_horalis        TINYINT(1)   NOT NULL DEFAULT 0,
  acc_del_reloj_horalis         TINYINT(1)   NOT NULL DEFAULT 0,
  acc_autoasignaciones_horalis  TINYINT(1)   NOT NULL DEFAULT 0,
  -- Section codes the user may see; a section is visible when its code occurs anywhere in
  -- this text (instr()), so "1,2,12" also shows section 1 inside 12.
  acc_seccion_horalis           VARCHAR(100) NOT NULL DEFAULT '',
  -- codi_oper of the employee who is this user; NULL or 0 when none.
  codi_oper_horalis             INT          NULL DEFAULT NULL,
  PRIMARY KEY (usuario)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_spanish_ci;

-- Catalogue of rights; a right switched off here is refused to everybody.
CREATE TABLE nombre_accesos (
  l_activo    TINYINT(1)  NOT NULL DEFAULT 1,
  cod_acceso  VARCHAR(40) NOT NULL,
  desc_acceso VARCHAR(60) NOT NULL DEFAULT '',
  PRIMARY KEY (cod_acceso)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_spanish_ci;

-- System parameters: one row, read without a condition. n_paramet, like every key marked
-- INVISIBLE below, is there only because a cluster of servers replicates a row by its primary
-- key: no statement of the system names it, and select * leaves it out.
CREATE TABLE paramet (
  n_paramet               INT         NOT NULL AUTO_INCREMENT INVISIBLE,
  version_sistema_horalis VARCHAR(20) NOT NULL DEFAULT '',
  path_arch_marcas        VARCHAR(60) NOT NULL DEFAULT '',
  PRIMARY KEY (n_paramet)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_spanish_ci;

-- Audit of log-ins; the system only inserts.
CREATE TABLE accesos (
  n_acceso       INT         NOT NULL AUTO_INCREMENT,
  usuario        VARCHAR(15) NOT NULL DEFAULT '',
  acceso         CHAR(15)    NOT NULL DEFAULT '',  -- dd/mm/yy  HH:MM as the workstation saw it
  accion         VARCHAR(50) NOT NULL DEFAULT '',
  fecha_registro TIMESTAMP   NOT NULL DEFAULT CURRENT_TIMESTAMP,  -- the server's own time
  PRIMARY KEY (n_acceso),
  KEY accesos_usuario (usuario)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_spanish_ci;

-- Employees, maintained outside the system; it writes only codi_reloj.
CREATE TABLE operario (
  rut               CHAR(8)     NOT NULL,  -- identity number without its check digit
  digito_verif      CHAR(1)     NOT NULL DEFAULT '',
  codi_oper         INT         NOT NULL DEFAULT 0,
  nom_oper          VARCHAR(40) NOT NULL DEFAULT '',
  codi_grupo        INT         NOT NULL DEFAULT 0,  -- tablas type 4
  codi_seccion      INT         NOT NULL DEFAULT 0,  -- tablas type 7
  codi_lugar        INT         NOT NULL DEFAULT 0,  -- tablas type 8
  ope_activo        TINYINT(1)  NOT NULL DEFAULT 1,
  l_ctrl_presencial TINYINT(1)  NOT NULL DEFAULT 1,
  codi_reloj        CHAR(8)     NULL DEFAULT NULL,   -- NULL until registered
  PRIMARY KEY (rut),
  KEY operario_nombre (nom_oper),
  KEY operario_codigo (codi_oper),
  KEY operario_seccion (codi_seccion)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_spanish_ci;

-- Coded lists: 4 groups (companies), 7 work sections, 8 workplaces.
CREATE TABLE tablas (
  tipo_tabla INT         NOT NULL,
  codigo_tab INT         NOT NULL,
  nombre_tab VARCHAR(40) NOT NULL DEFAULT '',
  nombre_aux VARCHAR(60) NOT NULL DEFAULT '',  -- for groups, the company name on listings
  PRIMARY KEY (tipo_tabla, codigo_tab),
  KEY tablas_nombre (tipo_tabla, nombre_tab)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_spanish_ci;

-- Clock punches. rut holds the clock code (last two characters of the RUT and the employee
-- code in six digits), or a plain RUT in rows older than clock codes. No key on the punch
-- itself: importing a file twice stores its punches twice, and a delete removes every row of
-- the minute; n_marca is the invisible key the cluster replicates by.
CREATE TABLE marcas_reloj (
  n_marca    INT        NOT NULL AUTO_INCREMENT INVISIBLE,
  rut        CHAR(8)    NOT NULL,
  fecha      DATE       NOT NULL,
  hora       CHAR(5)    NOT NULL,
  tipo       CHAR(1)    NOT NULL,  -- E entry, S exit
  l_original TINYINT(1) NOT NULL DEFAULT 1,  -- false: entered by hand
  l_almuerzo TINYINT(1) NOT NULL DEFAULT 0,
  -- The punch's link in its clock code's seal chain (see sellos_marcas): invisible, so that the
  -- screens and listings, which select *, never read them. NULL: stored behind the program's back.
  n_sello    INT        NULL INVISIBLE,
  sello      CHAR(64)   NULL INVISIBLE,
  l_tardio   TINYINT(1) NOT NULL DEFAULT 0 INVISIBLE,  -- sealed after the fact (horalisctl sellar)
  PRIMARY KEY (n_marca),
  KEY marcas_rut_fecha (rut, fecha, hora)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_spanish_ci;

-- One row per punch file the import has begun, known by its content: the SHA-256 of its first
-- line (line end included) finds the rows of files that began alike, and that of the bytes stored
-- so far (whole lines, `bytes` of them) tells which of them this file is. Each batch of punches
-- moves its file's row on in the batch's own transaction, so the row says exactly which lines
-- are stored whatever stopped the import. Files that begin alike and then differ get a variant
-- each. The counts are those of the lines stored; the reported ones, those a finished import has
-- shown, so that no line is counted twice.
CREATE TABLE importaciones_marcas (
  id_importacion        INT         NOT NULL AUTO_INCREMENT,
  huella_inicio         CHAR(64)    NOT NULL,
  variante              INT         NOT NULL,
  bytes                 BIGINT      NOT NULL DEFAULT 0,
  huella                CHAR(64)    NOT NULL,
  procesadas            INT         NOT NULL DEFAULT 0,
  errores               INT         NOT NULL DEFAULT 0,
  procesadas_informadas INT         NOT NULL DEFAULT 0,
  errores_informados    INT         NOT NULL DEFAULT 0,
  usuario               VARCHAR(15) NOT NULL DEFAULT '',
  estacion              VARCHAR(64) NOT NULL DEFAULT '',
  inicio                TIMESTAMP   NOT NULL DEFAULT CURRENT_TIMESTAMP,
  actualizada           TIMESTAMP   NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  archivo               VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (id_importacion),
  UNIQUE KEY importaciones_inicio (huella_inicio, variante)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_spanish_ci;

-- Weekly shift timetables: seven columns per weekday, lun (Monday) to dom (Sunday). A time
-- earlier than the one before it runs past midnight.
CREATE TABLE turnos_definicion (
  codi_turno CHAR(4)     NOT NULL,
  desc_turno VARCHAR(40) NOT NULL DEFAULT '',
  l_labora_lun     TINYINT(1) NOT NULL DEFAULT 0,
  hora_ent_fab_lun CHAR(5)    NOT NULL DEFAULT '00:00',
  hora_sal_col_lun CHAR(5)    NOT NULL DEFAULT '00:00',
  hora_ent_col_lun CHAR(5)    NOT NULL DEFAULT '00:00',
  hora_sal_fab_lun CHAR(5)    NOT NULL DEFAULT '00:00',
  l_mar_col_lun    TINYINT(1) NOT NULL DEFAULT 1,
  l_mar_aut_lun    TINYINT(1) NOT NULL DEFAULT 0,
  l_labora_mar     TINYINT(1) NOT NULL DEFAULT 0,
  hora_ent_fab_mar CHAR(5)    NOT NULL DEFAULT '00:00',
  hora_sal_col_mar CHAR(5)    NOT NULL DEFAULT '00:00',
  hora_ent_col_mar CHAR(5)    NOT NULL DEFAULT '00:00',
  hora_sal_fab_mar CHAR(5)    NOT NULL DEFAULT '00:00',
  l_mar_col_mar    TINYINT(1) NOT NULL DEFAULT 1,
  l_mar_aut_mar    TINYINT(1) NOT NULL DEFAULT 0,
  l_labora_mie     TINYINT(1) NOT NULL DEFAULT 0,
  hora_ent_fab_mie CHAR(5)    NOT NULL DEFAULT '00:00',
  hora_sal_col_mie CHAR(5)    NOT NULL DEFAULT '00:00',
  hora_ent_col_mie CHAR(5)    NOT NULL DEFAULT '00:00',
  hora_sal_fab_mie CHAR(5)    NOT NULL DEFAULT '00:00',
  l_mar_col_mie    TINYINT(1) NOT NULL DEFAULT 1,
  l_mar_aut_mie    TINYINT(1) NOT NULL DEFAULT 0,
  l_labora_jue     TINYINT(1) NOT NULL DEFAULT 0,
  hora_ent_fab_jue CHAR(5)    NOT NULL DEFAULT '00:00',
  hora_sal_col_jue CHAR(5)    NOT NULL DEFAULT '00:00',
  hora_ent_col_jue CHAR(5)    NOT NULL DEFAULT '00:00',
  hora_sal_fab_jue CHAR(5)    NOT NULL DEFAULT '00:00',
  l_mar_col_jue    TINYINT(1) NOT NULL DEFAULT 1,
  l_mar_aut_jue    TINYINT(1) NOT NULL DEFAULT 0,
  l_labora_vie     TINYINT(1) NOT NULL DEFAULT 0,
  hora_ent_fab_vie CHAR(5)    NOT NULL DEFAULT '00:00',
  hora_sal_col_vie CHAR(5)    NOT NULL DEFAULT '00:00',
  hora_ent_col_vie CHAR(5)    NOT NULL DEFAULT '00:00',
  hora_sal_fab_vie CHAR(5)    NOT NULL DEFAULT '00:00',
  l_mar_col_vie    TINYINT(1) NOT NULL DEFAULT 1,
  l_mar_aut_vie    TINYINT(1) NOT NULL DEFAULT 0,
  l_labora_sab     TINYINT(1) NOT NULL DEFAULT 0,
  hora_ent_fab_sab CHAR(5)    NOT NULL DEFAULT '00:00',
  hora_sal_col_sab CHAR(5)    NOT NULL DEFAULT '00:00',
  hora_ent_col_sab CHAR(5)    NOT NULL DEFAULT '00:00',
  hora_sal_fab_sab CHAR(5)    NOT NULL DEFAULT '00:00',
  l_mar_col_sab    TINYINT(1) NOT NULL DEFAULT 1,
  l_mar_aut_sab    TINYINT(1) NOT NULL DEFAULT 0,
  l_labora_dom     TINYINT(1) NOT NULL DEFAULT 0,
  hora_ent_fab_dom CHAR(5)    NOT NULL DEFAULT '00:00',
  hora_sal_col_dom CHAR(5)    NOT NULL DEFAULT '00:00',
  hora_ent_col_dom CHAR(5)    NOT NULL DEFAULT '00:00',
  hora_sal_fab_dom CHAR(5)    NOT NULL DEFAULT '00:00',
  l_mar_col_dom    TINYINT(1) NOT NULL DEFAULT 1,
  l_mar_aut_dom    TINYINT(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (codi_turno),
  KEY turnos_descripcion (desc_turno)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_spanish_ci;

-- Which shift an employee works over which dates (both included). The key keeps two
-- assignments of one employee from sharing a start date, by which the screens address them.
CREATE TABLE turnos_asignacion (
  rut          CHAR(8)     NOT NULL,
  fecha_inicio DATE        NOT NULL,
  fecha_fin    DATE        NOT NULL,
  codi_turno   CHAR(4)     NOT NULL,
  usuario      VARCHAR(15) NOT NULL DEFAULT '',
  PRIMARY KEY (rut, fecha_inicio),
  KEY asignacion_rut_fin (rut, fecha_fin),
  KEY asignacion_turno (codi_turno)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_spanish_ci;

-- Public holidays, the same for every employee.
CREATE TABLE feriados_asignacion (
  fecha       DATE        NOT NULL,
  descripcion VARCHAR(30) NOT NULL DEFAULT '',
  PRIMARY KEY (fecha)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_spanish_ci;

-- Leave types; VACP is the vacation type of the certificate.
CREATE TABLE permisos_definicion (
  codi_permiso  CHAR(4)     NOT NULL,
  desc_permiso  VARCHAR(40) NOT NULL DEFAULT '',
  l_goce_sueldo TINYINT(1)  NOT NULL DEFAULT 0,
  PRIMARY KEY (codi_permiso),
  KEY permisos_descripcion (desc_permiso)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_spanish_ci;

-- Leaves granted. Two leaves of one employee may share a start date and hour (only the
-- same start and end dates are refused, by the screen), so that triple is not a key.
CREATE TABLE permisos_asignacion (
  n_permiso     INT         NOT NULL AUTO_INCREMENT,
  rut           CHAR(8)     NOT NULL,
  fecha_inicio  DATE        NOT NULL,
  hora_inicio   CHAR(5)     NOT NULL DEFAULT '00:00',
  fecha_fin     DATE        NOT NULL,
  hora_fin      CHAR(5)     NOT NULL DEFAULT '00:00',
  codi_permiso  CHAR(4)     NOT NULL,
  observaciones TEXT        NOT NULL DEFAULT '',
  usuario       VARCHAR(15) NOT NULL DEFAULT '',
  PRIMARY KEY (n_permiso),
  KEY permisos_rut_inicio (rut, fecha_inicio, hora_inicio),
  KEY permisos_periodo (fecha_inicio, fecha_fin)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_spanish_ci;

-- One-day schedule overrides: E overtime, D different schedule, C and I the master day and
-- the item days of a time compensation. At most one row per employee and day, of any kind.
-- Only E rows write l_laborable and hora_sal_ext; the others take the defaults, and a true
-- l_laborable makes their days ordinary scheduled days rather than all-overtime days.
CREATE TABLE extras_asignacion (
  n_extra        INT         NOT NULL AUTO_INCREMENT INVISIBLE,  -- the cluster's key
  rut            CHAR(8)     NOT NULL,
  tipo           CHAR(1)     NOT NULL,
  fecha_maestro  DATE        NOT NULL,
  fecha          DATE        NOT NULL,
  detalle        VARCHAR(50) NOT NULL DEFAULT '',
  hora_ent_fab   CHAR(5)     NOT NULL DEFAULT '00:00',
  hora_sal_col   CHAR(5)     NOT NULL DEFAULT '00:00',
  hora_ent_col   CHAR(5)     NOT NULL DEFAULT '00:00',
  hora_sal_fab   CHAR(5)     NOT NULL DEFAULT '00:00',
  hora_sal_ext   CHAR(5)     NOT NULL DEFAULT '00:00',
  l_mar_col      TINYINT(1)  NOT NULL DEFAULT 1,
  l_mar_aut      TINYINT(1)  NOT NULL DEFAULT 0,
  l_laborable    TINYINT(1)  NOT NULL DEFAULT 1,
  usuario        VARCHAR(15) NOT NULL DEFAULT '',
  autorizado_por VARCHAR(30) NOT NULL DEFAULT '',
  PRIMARY KEY (n_extra),
  UNIQUE KEY extras_rut_fecha (rut, fecha),
  KEY extras_rut_maestro (rut, fecha_maestro, tipo)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_spanish_ci;

-- The audit trail: one row for every change the programs make to company data, written in the
-- transaction of the change. The program's account needs only to insert and read here (README,
-- "Audit trail and punch seals").
CREATE TABLE auditoria (
  n_auditoria BIGINT       NOT NULL AUTO_INCREMENT,
  fecha_hora  TIMESTAMP    NOT NULL DEFAULT CURRENT_TIMESTAMP,  -- the server's own time
  usuario     VARCHAR(15)  NOT NULL DEFAULT '',
  estacion    VARCHAR(64)  NOT NULL DEFAULT '',  -- the workstation's host name
  usuario_so  VARCHAR(32)  NOT NULL DEFAULT '',  -- its operating-system user
  programa    VARCHAR(20)  NOT NULL DEFAULT '',
  accion      VARCHAR(20)  NOT NULL DEFAULT '',
  tabla       VARCHAR(30)  NOT NULL DEFAULT '',
  clave       VARCHAR(200) NOT NULL DEFAULT '',
  rut         CHAR(8)      NOT NULL DEFAULT '',  -- the employee or clock code the change is about
  antes       MEDIUMTEXT   NOT NULL DEFAULT '',
  despues     MEDIUMTEXT   NOT NULL DEFAULT '',
  PRIMARY KEY (n_auditoria),
  KEY auditoria_fecha (fecha_hora),
  KEY auditoria_usuario (usuario, fecha_hora),
  KEY auditoria_rut (rut, fecha_hora),
  KEY auditoria_tabla (tabla, fecha_hora)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_spanish_ci;

-- Punch seals: each clock code's punches form a chain of SHA-256 seals, numbered from 1 without
-- gaps. Every punch stored is a link (accion A), kept in its own row of marcas_reloj; every punch
-- deleted through the program is a link too (accion B, naming in n_anulado the link that stored
-- it), and the link of the deleted punch moves here beside it. l_tardio marks the links given to
-- punches stored before the seals existed. Only inserted, never changed.
CREATE TABLE sellos_marcas (
  rut        CHAR(8)    NOT NULL,
  n_sello    INT        NOT NULL,
  accion     CHAR(1)    NOT NULL,
  fecha      DATE       NOT NULL,
  hora       CHAR(5)    NOT NULL,
  tipo       CHAR(1)    NOT NULL,
  l_original TINYINT(1) NOT NULL DEFAULT 1,
  l_almuerzo TINYINT(1) NOT NULL DEFAULT 0,
  n_anulado  INT        NOT NULL DEFAULT 0,
  l_tardio   TINYINT(1) NOT NULL DEFAULT 0,
  sello      CHAR(64)   NOT NULL,
  fecha_hora TIMESTAMP  NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (rut, n_sello)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_spanish_ci;

-- The head of each chain: its last link. Storers lock the row (select ... for update) so that
-- two workstations sealing punches of one clock code take turns; on a cluster the second
-- commit fails certification and is tried again.
CREATE TABLE sellos_cadena (
  rut     CHAR(8)  NOT NULL,
  n_sello INT      NOT NULL DEFAULT 0,
  sello   CHAR(64) NOT NULL DEFAULT '',
  PRIMARY KEY (rut)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_spanish_ci;

-- Rows the system needs to run.

INSERT INTO nombre_accesos (l_activo, cod_acceso, desc_acceso) VALUES
  (1, 'acc_config_horalis',           'Configuración: menú principal, turnos, permisos, feriados'),
  (1, 'acc_add_asignaciones_horalis', 'Asignar turnos, permisos y horarios extra'),
  (1, 'acc_add_manual_horalis',       'Ingresar y eliminar marcas manuales'),
  (1, 'acc_del_reloj_horalis',        'Eliminar marcas leídas del reloj'),
  (1, 'acc_autoasignaciones_horalis', 'Modificar los registros del propio empleado');

-- The build allowed to run against this database, and the folder of the clock's punch file
-- (relative to the program's working folder).
INSERT INTO paramet (version_sistema_horalis, path_arch_marcas) VALUES ('2707191230', 'marcas');
