<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en">
<context>
    <name>Database</name>
    <message>
        <source>Failed to start database transaction: %1</source>
        <extracomment>Error report shown when the database refuses to start a transaction; %1 is the database error</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to commit database transaction: %1</source>
        <extracomment>Error report shown when the database refuses to commit a transaction; %1 is the database error</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to rollback database transaction: %1</source>
        <extracomment>Error report shown when the database refuses to roll back a transaction; %1 is the database error</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orvalis Warning</source>
        <extracomment>Title of the warning boxes that ask or tell the user about the opened database</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your Orvalis database is at version %1.%2.%3. This version of Orvalis is not compatible with your database. Please update Orvalis to latest version!</source>
        <extracomment>Message box shown when the database is newer than the program; %1.%2.%3 is the database version</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your Orvalis database is at version %1.%2.%3. To open the database it will need to be updated. Would you like to update it now?</source>
        <extracomment>Question shown when the database has an older layout that must be updated before it can be opened; %1.%2.%3 is the database version</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database scripts were not found. Looked for the folder &quot;Schemas&quot; in %1 and in %2.</source>
        <comment>User report: the folder of schema and update scripts is missing; %1 and %2 are folders</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last query:
%1

Error message:
%2</source>
        <comment>%%1 is the query and %%2 is the message from the database system</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This operation will drop all existing Orvalis tables from this database and all existing data will be lost. Are you sure you want to do this?</source>
        <extracomment>Question shown before all program tables of an SQL Server database are dropped to create the database anew</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogAbout</name>
    <message>
        <source>About Orvalis</source>
        <comment>Title of the About dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Icons and pictures drawn for Orvalis by Halvern.</source>
        <comment>About dialog: acknowledgement of the program&apos;s icons</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1
Copyright %2 Halvern. All rights reserved.</source>
        <comment>%%1 is the version number and %%2 is the year</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogConnection</name>
    <message>
        <source>Connect to Database</source>
        <comment>Title of the database connection dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SQLite Database</source>
        <comment>Connection dialog: tab of the local database files</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SQLite databases are saved as files and do not require a database server.</source>
        <comment>Connection dialog: explanation on the SQLite tab</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a new SQLite Database</source>
        <comment>Connection dialog: beside the button that creates a database file</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <comment>Connection dialog: button that opens a database file</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open an existing SQLite Database</source>
        <comment>Connection dialog: beside the button that opens a database file</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MS SQL (ODBC)</source>
        <comment>Connection dialog: tab of the database servers</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect to a Microsoft SQL Server over ODBC.</source>
        <comment>Connection dialog: explanation on the SQL Server tab</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server:</source>
        <comment>Connection dialog: label of the server</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;The computer that runs the SQL Server. For a named instance type the server name, a backslash and the instance name, for example MYSERVER\SQLEXPRESS.&lt;/p&gt;&lt;p&gt;A single dot (.) or (local) stands for this computer, for example .\SQLEXPRESS.&lt;/p&gt;</source>
        <comment>Connection dialog: help on the server box</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database Name:</source>
        <comment>Connection dialog: label of the database</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Populate</source>
        <comment>Connection dialog: button that lists the databases of the server</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Populates the combo box with all databases found on the server</source>
        <comment>Connection dialog: tool tip of the Populate button</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Name:</source>
        <comment>Connection dialog: label of the login</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <comment>Connection dialog: label of the password</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Windows NT Integrated Security</source>
        <comment>Connection dialog: log on with the Windows account</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create New Database Tables</source>
        <comment>Connection dialog: create the program&apos;s tables in the database</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect</source>
        <comment>Connection dialog: button that connects to the server</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SQLite Database (*.db)</source>
        <comment>Connection dialog: file type of the database files</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save SQLite Database</source>
        <comment>Connection dialog: title of the file dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open SQLite Database</source>
        <comment>Connection dialog: title of the file dialog</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogImportV1Database</name>
    <message>
        <source>Import Legacy Database (Orvalis V1)</source>
        <comment>Title of the dialog that asks for a version 1 database to import</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter location of database</source>
        <comment>Tool tip of the file field of the version 1 import dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <comment>Button that chooses the version 1 database file</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose data to be imported</source>
        <comment>Tool tip of the group that chooses what a version 1 import carries over</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <comment>Title of the group that chooses what a version 1 import carries over</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Assets</source>
        <comment>Check box of the version 1 import: carry the assets over</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Results</source>
        <comment>Check box of the version 1 import: carry the test results over</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select SQL Server Database</source>
        <comment>Caption of the file chooser of the version 1 import</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SQL Server Database (*.mdf)</source>
        <comment>File filter of the version 1 import</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogLanguage</name>
    <message>
        <source>Please Select a Language</source>
        <comment>Title of the dialog that asks for the language at the first start</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogMessage</name>
    <message>
        <source>Message</source>
        <comment>Title of dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Details</source>
        <comment>Check box that shows the report&apos;s details</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogProgress</name>
    <message>
        <source>Progress</source>
        <extracomment>Default title of the progress dialog of a long task</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processing...</source>
        <extracomment>Default description of the running task in the progress dialog</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estimated time remaining:</source>
        <extracomment>Label of the estimated remaining time in the progress dialog</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <extracomment>Estimated remaining time or finish time in the progress dialog while no estimate can be made</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estimated finish time:</source>
        <extracomment>Label of the estimated clock time at which the task ends, in the progress dialog</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abort</source>
        <extracomment>Button of the progress dialog that stops the running task</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1s</source>
        <extracomment>Estimated remaining time in the progress dialog under a minute; %1 is seconds</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1m %2s</source>
        <extracomment>Estimated remaining time in the progress dialog under an hour; %1 is minutes, %2 seconds</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1h %2m</source>
        <extracomment>Estimated remaining time in the progress dialog of an hour or more; %1 is hours, %2 minutes</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aborting... Please wait while the task terminates ...</source>
        <extracomment>Text of the progress dialog after the user pressed Abort, until the task has stopped</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogRemoteDatabase</name>
    <message>
        <source>Connect to Remote Database</source>
        <comment>Title of the remote database dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Host Name:</source>
        <comment>Remote database dialog: label of the server</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database Name:</source>
        <comment>Remote database dialog: label of the database</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Name:</source>
        <comment>Remote database dialog: label of the login</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <comment>Remote database dialog: label of the password</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create New Database</source>
        <comment>Remote database dialog: check box</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server Type:</source>
        <comment>Remote database dialog: label of the kind of server</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microsoft SQL Server</source>
        <comment>Remote database dialog: kind of server</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Link...</source>
        <comment>Remote database dialog: opens the connection properties</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect</source>
        <comment>Remote database dialog: button</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>Remote database dialog: button</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExecSqlScript</name>
    <message>
        <source>The database script %1 cannot be opened: %2</source>
        <extracomment>Error report shown when a database script file cannot be opened; %1 is the file, %2 the reason</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>command: %1, error: %2</source>
        <extracomment>Error report shown when a statement of a database script fails; %1 is the statement, %2 the database error</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExecSqlScriptThread</name>
    <message>
        <source>Creating New Database ...</source>
        <comment>Title of the progress dialog when creating a new database</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExportDatabase</name>
    <message>
        <source>Error exporting database: %1</source>
        <extracomment>Error report shown when a table of the database cannot be read for the export; %1 is the database error</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting database. Inactive SQL Statement: %1</source>
        <extracomment>Error report shown when the query of the database export stops unexpectedly; %1 is the database error</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExportDatabaseThread</name>
    <message>
        <source>Exporting Database ...</source>
        <comment>Title of the progress dialog when exporting a database</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImportDatabase</name>
    <message>
        <source>The database could not be opened for the import: %1</source>
        <comment>Report when the version 1 import cannot connect; %1 is the driver&apos;s message</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Constraint checking of the database could not be switched on again after the import: %1</source>
        <comment>Report at the end of a version 1 import; %1 is the driver&apos;s message</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last query:
%1

Error message:
%2</source>
        <comment>Report of a failed statement during the version 1 import; %1 is the statement, %2 the driver&apos;s message</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The test sequence of asset %1 cannot be imported: the asset is not in the database.</source>
        <comment>Report of the version 1 import; %1 is the version 1 asset identifier</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The test sequence of asset %1 holds a step of type %2, which cannot be imported.</source>
        <comment>Report of the version 1 import; %1 is the version 1 asset identifier, %2 a number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SQL statement failure: %1</source>
        <comment>Report of the version 1 import; %1 is the driver&apos;s message</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to find associated Asset(%1): %2</source>
        <comment>Report of the version 1 import; %1 is the asset id, %2 the driver&apos;s message</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 &quot;%2&quot; of test &quot;%3&quot; of asset %4 is not a number; the import stops here.</source>
        <comment>Report of the version 1 import; %1 is a column name, %2 its text, %3 the test, %4 the version 1 asset identifier</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImportDatabaseThread</name>
    <message>
        <source>Importing V1 Database ...</source>
        <comment>Title of the progress dialog while a version 1 database is imported</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Halvern Orvalis</source>
        <comment>title of the main window indicating the program name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <comment>Menu header</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <comment>Menu header</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tools</source>
        <comment>Menu header</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Language</source>
        <comment>Menu item</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <comment>Menu header</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ToolBar</source>
        <comment>Title of the main tool bar</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse Assets</source>
        <comment>Title for docking window that shows the assets in a tree view</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse</source>
        <comment>Tab label for browsing assets in a tree structure</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <comment>Tab label that shows a form for searching for assets</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asset Details</source>
        <comment>Docking window that shows details of an asset</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect to Database...</source>
        <extracomment>File menu item and tool bar button that opens the dialog to connect to a database</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect to Remote Database</source>
        <comment>Menu item to connect to a remote database</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect to Database</source>
        <extracomment>Tool tip of the tool bar button that opens the dialog to connect to a database</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <comment>Menu item to open search tab</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download...</source>
        <comment>Menu item to download data from a test instrument</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <comment>Menu item to download data from a test instrument</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Halvern Orvalis</source>
        <comment>Menu item to show about company details</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Certificates...</source>
        <comment>Menu item to create certificates based on assets</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Certificates</source>
        <comment>Menu item to create certificates based on assets</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Database...</source>
        <comment>Menu item to export data from the database</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Database</source>
        <comment>Menu item to export data from the database</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Manual</source>
        <comment>Menu item to open the user manual</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Orvalis V1 Database...</source>
        <comment>Menu item to import data from a database</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Orvalis V1 Database</source>
        <comment>Menu item to import data from a database</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Asset(s)</source>
        <comment>Menu item to delete the selected asset</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Assets</source>
        <comment>Menu item to delete the selected asset</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add New Asset</source>
        <comment>Menu item to add a new asset</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload...</source>
        <comment>Menu item to upload data to a test instrument</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload</source>
        <comment>Menu item to upload data to a test instrument</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Instruments...</source>
        <comment>Menu item that opens the test instruments dialog box</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Instruments</source>
        <comment>Menu item that opens the test instruments dialog box</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global Test Sequences...</source>
        <comment>Menu item that opens the global test sequences dialog box</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global Test Sequences</source>
        <comment>Menu item that opens the global test sequences dialog box</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Asset(s)</source>
        <comment>Menu item to restore deleted assets</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Assets</source>
        <comment>Menu item to restore deleted assets</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Client</source>
        <comment>Menu item to delete the selected client</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Site</source>
        <comment>Menu item to delete the selected site</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Location</source>
        <comment>Menu item to delete the selected location</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comparison Alerts...</source>
        <comment>Menu item that opens the comparison alerts dialog box</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comparison Alerts</source>
        <comment>Menu item that opens the comparison alerts dialog box</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings...</source>
        <extracomment>Tools menu item that opens the settings dialog</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reference Graphs...</source>
        <extracomment>Tools menu item that opens the reference graphs dialog</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reference Graphs</source>
        <extracomment>Tool tip of the menu item that opens the reference graphs dialog</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit application</source>
        <extracomment>File menu item that closes the program</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty recycle bin</source>
        <extracomment>Edit menu item that removes the deleted assets for good</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset window locations</source>
        <extracomment>Tools menu item that puts the main window and its docked windows back to their default places</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for updates</source>
        <extracomment>Help menu item that checks whether a newer version of the program is available</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <comment>Print latest certificates for each asset selected.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Asset(s)</source>
        <extracomment>Tool bar button that exports the selected assets to a CSV file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export asset(s) to CSV file.</source>
        <extracomment>Tool tip of the tool bar button that exports the selected assets to a CSV file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export asset(s) via Corvane</source>
        <extracomment>Tool bar button that exports the selected assets to the Corvane service</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export asset(s) to Corvane.</source>
        <extracomment>Tool tip of the tool bar button that exports the selected assets to the Corvane service</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Columns</source>
        <extracomment>Menu item to choose the columns shown in the asset table</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show or Hide Columns</source>
        <extracomment>Tool tip of the menu item to choose the columns shown in the asset table</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>actionExportCSV</source>
        <extracomment>Name of the tool bar button that exports the asset table to a CSV file; the tool bar shows only its icon</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Table to CSV</source>
        <extracomment>Tool tip of the tool bar button that exports the asset table to a CSV file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Halvern Orvalis V%1</source>
        <comment>Title of the main window; %1 is the version number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No define File: %1 Line %2</source>
        <comment>Debug log: an unknown asset action was asked for</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The language will be changed next time Orvalis is started. Would you like to restart now?</source>
        <comment>Question after a new language was chosen in the Change Language menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit Orvalis</source>
        <comment>Message box shown when closing is refused</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Irvena remote connectinos are still active, please close the connections before closing Orvalis.</source>
        <comment>Message box shown when closing is refused while remote windows are open</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Halvern Orvalis V%1 - %2</source>
        <comment>Title of the main window; %1 is the version number, %2 the database file</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Halvern Orvalis (Microsoft SQL Server) V%1 - %2</source>
        <comment>Title of the main window; %1 is the version number, %2 the server and database</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MsSqlDatabase</name>
    <message>
        <source>QMessageBox::critical()</source>
        <extracomment>Title of the error box shown when the SQL Server database holds only part of the program&apos;s tables</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orvalis tables are corrupted or are only partially installed.</source>
        <extracomment>Error box shown when the SQL Server database holds only part of the program&apos;s tables</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open master database

%1%1</source>
        <extracomment>Error report shown when the SQL Server master database cannot be opened while attaching an MDF file; %1 is the database error</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not use master database (%1)

%2</source>
        <extracomment>Error report shown when the SQL Server master database cannot be selected while attaching an MDF file; %1 is the statement, %2 the database error</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error opening database:
%1
Is your mdf file on a shared driver? Does the mdf file reference a log file not associated with this MDF file?</source>
        <extracomment>Error report shown when an MDF file cannot be attached to SQL Server; %1 is the database error</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OleDbPrompt</name>
    <message>
        <source>Connection Properties</source>
        <comment>Title of the dialog that edits a database connection</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Provider:</source>
        <comment>Connection properties dialog: label of the data provider</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server:</source>
        <comment>Connection properties dialog: label of the server name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database:</source>
        <comment>Connection properties dialog: label of the database name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use integrated security</source>
        <comment>Connection properties dialog: log on with the user&apos;s own account</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User name:</source>
        <comment>Connection properties dialog: label of the login name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <comment>Connection properties dialog: label of the login password</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrvalisMsg</name>
    <message>
        <source>Error in template file. Missing end of marker</source>
        <comment>User report: certificate template error</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database is not a Orvalis database or it has become corrupted. The database will now be closed.</source>
        <comment>User report: not a product database</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error using MsSQL master database.</source>
        <comment>User report: SQL Server master database error</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error occurred when reading PNQ data. Possible causes for this error are transfering data between unsupported test devices or that the protocol files have been corrupted.</source>
        <comment>User report: tester data unreadable</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A version of Adobe Acrobat could not be found on your system. Acrobat must be installed to open the manual.</source>
        <comment>User report: no PDF viewer</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot find asset.</source>
        <comment>User report: asset not found</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device failed to open.</source>
        <comment>User report: serial port did not open</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tranmission errors occurred during the upload and not all data could be uploaded.

Please check your RS-232 cables or bluetooth connections and try again.</source>
        <comment>User report: upload transmission errors</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsupported instrument type connected</source>
        <comment>User report: unsupported instrument</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SqliteDatabase</name>
    <message>
        <source>The database %1 cannot be replaced: %2</source>
        <extracomment>Error report shown when an existing SQLite database file cannot be removed to create a new one; %1 is the file, %2 the reason</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QMessageBox::critical()</source>
        <extracomment>Title of the error box shown when the SQLite database holds only part of the program&apos;s tables</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orvalis tables are corrupted or are only partially installed.</source>
        <extracomment>Error box shown when the SQLite database holds only part of the program&apos;s tables</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orvalis Warning</source>
        <extracomment>Title of the question box shown before an existing SQLite database file is replaced</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database %1 exists already. Do you want to replace it with a new, empty database?</source>
        <extracomment>Question shown before an existing SQLite database file is replaced by a new, empty one; %1 is the file</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateV20Database</name>
    <message>
        <source>Updating Database...</source>
        <extracomment>Title of the progress dialog while a version 2.0 database is updated</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating database from V2.0 to V2.1</source>
        <extracomment>Text of the progress dialog while a version 2.0 database is updated</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aborting current operation</source>
        <extracomment>Cancel button of the progress dialog while a version 2.0 database is updated</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The applied parts of the result sets cannot be copied: asset management is not ready.</source>
        <extracomment>Error report shown when a version 2.0 database update cannot rewrite the applied parts of the results</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::DialogMessage</name>
    <message>
        <source>Info Message</source>
        <comment>Title of the report dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning Message</source>
        <comment>Title of the report dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Critical Msg Message</source>
        <comment>Title of the report dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fatal Msg Message</source>
        <comment>Title of the report dialog</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::EquipmentClassString</name>
    <message>
        <source> - </source>
        <comment>No equipment class</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Class I</source>
        <comment>Type Class 1 equipment class</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Class II</source>
        <comment>Type Class 2 equipment class</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>?</source>
        <comment>Unknown equipment class</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::MainsPolarityString</name>
    <message>
        <source>Reversed</source>
        <comment>Reversed mains polarity</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <comment>Normal mains polarity</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::Message</name>
    <message>
        <source>[Trace] </source>
        <comment>Log level tag</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Debug] </source>
        <comment>Log level tag</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Info] </source>
        <comment>Log level tag</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Warning] </source>
        <comment>Log level tag</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Critical] </source>
        <comment>Log level tag</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Fatal] </source>
        <comment>Log level tag</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Unknown msg type]</source>
        <comment>Log level tag</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZvCore Message</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZvGui Message</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown memory msg</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Out of memory</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown file msg</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File not found</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid file</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid file format</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message opening file for reading</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message opening file for writing</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message saving file</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message deleting file</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown database msg</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message connecting to database</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message opening database</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lost database connection</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SQL msg</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown application msg</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::PatientConnectionTypeString</name>
    <message>
        <source>B</source>
        <comment>A short string for type B type patient connections</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type B</source>
        <comment>A longer string for type B type patient connections</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BF</source>
        <comment>A short string for type BF type patient connections</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type BF</source>
        <comment>A longer string for type BF type patient connections</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CF</source>
        <comment>A short string for type CF type patient connections</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type CF</source>
        <comment>A longer string for type CF type patient connections</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::PnqRecordReader</name>
    <message>
        <source>The record header is cut short: %1 of its 8 bytes are present.</source>
        <extracomment>Error report detail when a tester data file or packet cannot be read: the data ends inside a record header; %1 is the number of bytes present</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The record starts with the byte %1 where 0x60 is expected.</source>
        <extracomment>Error report detail when a tester data file or packet cannot be read: a record does not begin with its start byte; %1 is the byte found</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The record announces a length of 0, which leaves no room for its type.</source>
        <extracomment>Error report detail when a tester data file or packet cannot be read: a record&apos;s length field is zero</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The record announces %1 bytes after its header, but only %2 are present.</source>
        <extracomment>Error report detail when a tester data file or packet cannot be read: the data ends inside a record; %1 is the announced and %2 the present number of bytes</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The info record&apos;s body ends before its fields.</source>
        <extracomment>Error report detail when a tester data file or packet cannot be read: an info record is too short</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The test record&apos;s block lengths are out of range (block A at least 2, block B at least 31).</source>
        <extracomment>Error report detail when a tester data file or packet cannot be read: a test record has invalid block lengths</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The test record&apos;s blocks do not fit in the record.</source>
        <extracomment>Error report detail when a tester data file or packet cannot be read: a test record is shorter than its blocks</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sequence record&apos;s length field is below 31.</source>
        <extracomment>Error report detail when a tester data file or packet cannot be read: a sequence record has an invalid length field</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sequence record&apos;s elements do not fit in the record.</source>
        <extracomment>Error report detail when a tester data file or packet cannot be read: a sequence record is shorter than its elements</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The end record has no body.</source>
        <extracomment>Error report detail when a tester data file or packet cannot be read: the end record is empty</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::PnqTestElementDetails</name>
    <message>
        <source>Visual Test</source>
        <extracomment>Name of a tester test element (visual inspection) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth Bond</source>
        <extracomment>Name of a tester test element (earth bond resistance test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth Bond Negative</source>
        <extracomment>Name of a tester test element (earth bond resistance test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth Bond 25A</source>
        <extracomment>Name of a tester test element (earth bond resistance test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation EUT 250V</source>
        <extracomment>Name of a tester test element (insulation resistance test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation EUT 500V</source>
        <extracomment>Name of a tester test element (insulation resistance test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation AP 250V</source>
        <extracomment>Name of a tester test element (insulation resistance test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation AP 500V</source>
        <extracomment>Name of a tester test element (insulation resistance test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation Applied Parts Mains 250V</source>
        <extracomment>Name of a tester test element (insulation resistance test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation Applied Parts Mains 500V</source>
        <extracomment>Name of a tester test element (insulation resistance test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth Leakage (Direct)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth Leakage (NFPA99)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth Leakage (AS/NZS 3551)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth Leakage (AS/NZS 3200)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enclosure Leakage (60601)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chassis Leakage (NFPA99)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enclosure Leakage (AS/NZS 3200)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Equipment Leakage (Direct)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Equipment Leakage (Alternative)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Applied Part Leakage (Direct)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Applied Part Leakage (Alternative)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Leakage (60601)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Leakage (NFPA99)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Equipment Leakage (Differential)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Applied Part Leakage (AS/NZS 3551)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Leakage (AS / NZS 3200)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Leakage F Type (60601)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Leakage F Type (NFPA 99)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mains Contact Current (AS/NZS 3551)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Leakage F Type (AS / NZS 3200)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Auxiliary Leakage (60601)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Auxiliary AP-AP</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Auxiliary Applied Part to All Leakage</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Auxiliary Leakage (AS/NZS 3200)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Test</source>
        <extracomment>Name of a tester test element (mains load test reading) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IEC Wiring Test</source>
        <extracomment>Name of a tester test element (mains wiring test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Live-PE voltage</source>
        <extracomment>Name of a tester test element (mains voltage reading) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Current</source>
        <extracomment>Name of a tester test element (mains load test reading) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neutral-PE Voltage</source>
        <extracomment>Name of a tester test element (mains voltage reading) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Live-Neutral Voltage</source>
        <extracomment>Name of a tester test element (mains voltage reading) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NIBP Leak Test</source>
        <extracomment>Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NIBP Pop-off Test</source>
        <extracomment>Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NIBP settings (O-curve)</source>
        <extracomment>Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NIBP Simulation</source>
        <extracomment>Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPO2 Monitor Type</source>
        <extracomment>Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPO2 Start Simulation</source>
        <extracomment>Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPO2 Start Chronometer Test</source>
        <extracomment>Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPO2 Chronometer Test</source>
        <extracomment>Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPO2 End Chronometer Test</source>
        <extracomment>Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NIBP Test Settings</source>
        <extracomment>Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPO2 Test Settings</source>
        <extracomment>Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Test Settings</source>
        <extracomment>Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start All Tests</source>
        <extracomment>Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NIBP Static Pressure Test</source>
        <extracomment>Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NIBP Stop Static Pressure Test</source>
        <extracomment>Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IBP Static Test</source>
        <extracomment>Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Performance Wave Test</source>
        <extracomment>Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation EUT 50V</source>
        <extracomment>Name of a tester test element (insulation resistance test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation EUT 100V</source>
        <extracomment>Name of a tester test element (insulation resistance test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation AP 50V</source>
        <extracomment>Name of a tester test element (insulation resistance test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation AP 100V</source>
        <extracomment>Name of a tester test element (insulation resistance test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation Applied Parts Mains 50V</source>
        <extracomment>Name of a tester test element (insulation resistance test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation Applied Parts Mains 100V</source>
        <extracomment>Name of a tester test element (insulation resistance test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>REM Test</source>
        <extracomment>Name of a tester test element (electrosurgery analyser test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HF Leakage Test</source>
        <extracomment>Name of a tester test element (electrosurgery analyser test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continuous Power Test</source>
        <extracomment>Name of a tester test element (electrosurgery analyser test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Graph Power Test</source>
        <extracomment>Name of a tester test element (electrosurgery analyser test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External Load Power Test</source>
        <extracomment>Name of a tester test element (electrosurgery analyser test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defib Test</source>
        <extracomment>Name of a tester test element (defibrillator analyser test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AED Test</source>
        <extracomment>Name of a tester test element (defibrillator analyser test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synch Test</source>
        <extracomment>Name of a tester test element (defibrillator analyser test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Charge Test</source>
        <extracomment>Name of a tester test element (defibrillator analyser test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flow Rate Test</source>
        <extracomment>Name of a tester test element (infusion pump analyser test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Occlusion Test</source>
        <extracomment>Name of a tester test element (infusion pump analyser test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCA Test</source>
        <extracomment>Name of a tester test element (infusion pump analyser test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continuous Power Test (PtP)</source>
        <extracomment>Name of a tester test element (electrosurgery analyser test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Graph Power Test (PtP)</source>
        <extracomment>Name of a tester test element (electrosurgery analyser test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External Load Power Test (PtP)</source>
        <extracomment>Name of a tester test element (electrosurgery analyser test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continuous Current Test</source>
        <extracomment>Name of a tester test element (electrosurgery analyser test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Graph Current Test</source>
        <extracomment>Name of a tester test element (electrosurgery analyser test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External Load Current Test</source>
        <extracomment>Name of a tester test element (electrosurgery analyser test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Test</source>
        <extracomment>Name of a tester test element (user-defined test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::ResultACDCString</name>
    <message>
        <source>AC/DC combined</source>
        <comment>Both AC and DC tests performed or the tests AC/DC has no meaning in this context</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AC</source>
        <comment>AC tests performed</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DC</source>
        <comment>DC tests performed</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>?</source>
        <comment>Unknown AC/DC test</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::SingleFaultConditionString</name>
    <message>
        <source>Neutral O/C</source>
        <comment>Neutral open circuit single fault condition</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth O/C</source>
        <comment>Earth open circuit single fault condition</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source Reversed</source>
        <comment>SIP/SOP reversed polarity single fault condition</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - </source>
        <comment>Single fault condition not applicable</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::StatusString</name>
    <message>
        <source>Deleted</source>
        <comment>The result has been deleted</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pass</source>
        <comment>The result is a pass</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fail</source>
        <comment>The result is a fail</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped</source>
        <comment>The test was omitted</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Info</source>
        <comment>The result is just info. Pass/fail makes no sense for this test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alert</source>
        <comment>The result is a pass although it warants a warning</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploaded</source>
        <comment>There are no results because the asset has been uploaded without results</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::TestModeString</name>
    <message>
        <source>Manual</source>
        <comment>A manual test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Semi-automatic</source>
        <comment>A Semi-automatic test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic</source>
        <comment>A fully automatic test</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
