-- Adds to a Horalis database made before them the primary keys that a cluster of servers needs
-- (it replicates updates and deletes row by row, finding each row by its primary key). Three
-- tables had none; each gets an invisible numbered column that no statement of the system
-- names and that select * leaves out, numbered for the rows already there.
--
-- Run once on the database, before it is spread over the nodes, by an account that may alter
-- tables (the program itself creates and alters nothing):
--
--   mariadb --default-character-set=utf8mb4 brelvo < src/db/primary_keys.sql
--
-- Running it again changes nothing. A table that already has a primary key of the company's
-- own needs nothing: leave its statement out.

ALTER TABLE marcas_reloj
  ADD COLUMN IF NOT EXISTS n_marca INT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY FIRST;

ALTER TABLE paramet
  ADD COLUMN IF NOT EXISTS n_paramet INT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY FIRST;

ALTER TABLE extras_asignacion
  ADD COLUMN IF NOT EXISTS n_extra INT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY FIRST;
