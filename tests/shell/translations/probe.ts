<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>Probe</name>
    <message>
        <source>A text both know</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A text the source no longer has</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
