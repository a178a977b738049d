-- Orvalis database update 2.6.2 to 2.6.3, SQLite.
-- The tables stay as they are. After this script, inside the same transaction, the program
-- brings the key texts an earlier version stored (names and serial numbers with blanks around
-- them) to the form every download finds them in.

INSERT INTO MetaInfo (VersionMajor, VersionMinor, VersionPatch) VALUES (2, 6, 3);
