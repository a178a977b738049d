<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A small German translation for the tests: proves that texts are looked up by context,
     source text and comment together. -->
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>MainWindow</name>
    <message>
        <source>Halvern Orvalis V%1</source>
        <comment>Title of the main window; %1 is the version number</comment>
        <translation>Halvern Orvalis Version %1 (Deutsch)</translation>
    </message>
    <message>
        <source>File</source>
        <comment>Menu header</comment>
        <translation>Datei</translation>
    </message>
    <message>
        <source>File</source>
        <comment>a comment no text of the program carries</comment>
        <translation>Falsch</translation>
    </message>
    <message>
        <source>Connect to Remote Database</source>
        <comment>Menu item to connect to a remote database</comment>
        <translation>Mit entfernter Datenbank verbinden</translation>
    </message>
</context>
<context>
    <name>DialogAbout</name>
    <message>
        <source>Version %1
Copyright %2 Halvern. All rights reserved.</source>
        <comment>%%1 is the version number and %%2 is the year</comment>
        <translation>Fassung %1
Copyright %2 Halvern. Alle Rechte vorbehalten.</translation>
    </message>
</context>
</TS>
