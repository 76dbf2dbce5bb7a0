-- Adds the audit trail and the punch seals to a Horalis database made before them: three
-- tables and three invisible columns of marcas_reloj. Run by an account that may create and alter
-- tables (the program itself creates and alters nothing):
--
--   mariadb --default-character-set=utf8mb4 brelvo < src/db/audit_and_seals.sql
--
-- Running it again changes nothing. The punches stored before it stay unsealed until
-- "horalisctl sellar" gives them late seals (README, "Audit trail and punch seals").

ALTER TABLE marcas_reloj
  ADD COLUMN IF NOT EXISTS n_sello INT NULL INVISIBLE,
  ADD COLUMN IF NOT EXISTS sello CHAR(64) NULL INVISIBLE,
  ADD COLUMN IF NOT EXISTS l_tardio TINYINT(1) NOT NULL DEFAULT 0 INVISIBLE;

-- The audit trail: one row for every change the programs make to company data, written in the
-- transaction of the change. The program's account needs only to insert and read here (README,
-- "Audit trail and punch seals").
CREATE TABLE IF NOT EXISTS auditoria (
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
CREATE TABLE IF NOT EXISTS sellos_marcas (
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
CREATE TABLE IF NOT EXISTS sellos_cadena (
  rut     CHAR(8)  NOT NULL,
  n_sello INT      NOT NULL DEFAULT 0,
  sello   CHAR(64) NOT NULL DEFAULT '',
  PRIMARY KEY (rut)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_spanish_ci;
